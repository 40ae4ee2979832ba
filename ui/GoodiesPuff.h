// The puff of particles that bursts at a point and flies into a catcher: the flying gems that
// land on the top bar's gems counter. The particles burst out, slow down, and after a pause
// an attractor pulls them into the catcher's collider, where each one is caught.
#pragma once

#include <functional>

#include "common/particles/ParticlesOrbit.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Material.h"
#include "engine/scene/Transform.h"
#include "framework/core/SceneComponentWrapper.h"

// One flying puff; the root of the template "GoodiesPuff".
class GoodiesPuff : public Cairn::SceneComponentWrapper {
public:
    static constexpr const char* TEMPLATE = "GoodiesPuff";

    // A puff at `from` that flies `quantity` particles (emitted on its first frame) into a
    // catcher of `catcherSize` under `to`. `onCollision` runs on every particle caught,
    // `onCompleted` when the puff is destroyed; `gravityPover` is the attractor's pull per
    // frame, `rotationRange` in degrees. None (with an error) when the template is missing.
    static GoodiesPuff* Invoke(const Engine::Vector3& from, Engine::Transform* to, int quantity, std::function<void()> onCollision,
                               Engine::Material* goody, float particleSize, const Engine::Vector2& catcherSize,
                               std::function<void()> _onCompleted, float gravityPover, float systemScale,
                               const Engine::Vector2& rotationRange, const Engine::Vector2& startSpeedRange);

    // Raised when the puff is destroyed, after its completion callback.
    Engine::Event<GoodiesPuff*>& OnPreDestroyed() { return _onPreDestroyed; }
    // Whether the attractor has started.
    bool IsReady() const { return _ready; }

    // Template values.
    Engine::Ref<Engine::ParticleSystem> ParticleSystem;
    Engine::Ref<ParticlesOrbit> Gravitation;
    Engine::Ref<Engine::BoxCollider2D> GravityMarker;

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void OnParticleCollision(Engine::Collider2D* other);

    Engine::Event<GoodiesPuff*> _onPreDestroyed;
    int _count = 0;
    std::function<void()> _onCollision;
    std::function<void()> _onCompleted;
    float _gravityPause = 1.0f;
    bool _ready = false;
};
