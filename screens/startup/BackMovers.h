// The title page's background movers: a cloud of elements that flies in from farther out,
// then drifts about each element's home position, until FlyAway sends them off the screen.
// Tween targets whose colour is the opacity of their elements: a fade on a mover changes only
// its elements' alpha. BackSprites moves sprites, BackMeshes meshes.
#pragma once

#include <cstddef>
#include <vector>

#include "animation/targets/MeshTweenTarget.h"
#include "animation/targets/TweenTarget.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace Engine {
class SpriteRenderer;
}

// What both movers share; the elements are the subclass's.
class BackMover : public Tween::TweenTarget {
public:
    // The drift range in units: a drift target lies -MoveSize..MoveSize-1 whole units from
    // home in x and in y.
    int MoveSize = 10;
    // Seconds of the current move; set in the editor to the seconds of one drift.
    float MoveTime = 4.0f;

    // The last move: from where the elements are to 5 + 0.3 x i times their home positions
    // over 2.5 s; they stay there.
    void FlyAway();
    bool Started() const { return _initialized; }

    // The first element's colour, white when there is none.
    Engine::Color Color() const override;
    // Every element keeps its own colour with the alpha replaced by `value`'s.
    void SetColor(const Engine::Color& value) override;

protected:
    // Notes the home positions and starts the fly-in: element i from 1.5 + 0.05 x i times its
    // home position, over 1.5 s.
    void Start() override;
    void Update() override;

    virtual std::size_t ElementCount() const = 0;
    // Null for an element that is gone.
    virtual Engine::Transform* ElementTransform(std::size_t i) const = 0;
    virtual Engine::Color ElementColor(std::size_t i) const = 0;
    virtual void SetElementColor(std::size_t i, const Engine::Color& color) = 0;

private:
    void Initialize();

    float _progress = 0.0f;
    float _moveTime = 0.0f;
    std::vector<Engine::Vector3> _source;
    std::vector<Engine::Vector3> _started;
    std::vector<Engine::Vector3> _target;
    bool _last = false;
    bool _initialized = false;
};

// The mover of sprites.
class BackSprites : public BackMover {
public:
    std::vector<Engine::Ref<Engine::SpriteRenderer>> _sprites;

protected:
    std::size_t ElementCount() const override { return _sprites.size(); }
    Engine::Transform* ElementTransform(std::size_t i) const override;
    Engine::Color ElementColor(std::size_t i) const override;
    void SetElementColor(std::size_t i, const Engine::Color& color) override;
};

// The mover of meshes.
class BackMeshes : public BackMover {
public:
    std::vector<Engine::Ref<MeshTweenTarget>> _meshes;

protected:
    std::size_t ElementCount() const override { return _meshes.size(); }
    Engine::Transform* ElementTransform(std::size_t i) const override;
    Engine::Color ElementColor(std::size_t i) const override;
    void SetElementColor(std::size_t i, const Engine::Color& color) override;
};
