// Slides a banner in from one side the first time it is laid out after being enabled.
#pragma once

#include "engine/core/Object.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Transform.h"
#include "framework/core/SceneComponentWrapper.h"

// A banner's slide-in.
class BannerAnimator : public Cairn::SceneComponentWrapper {
public:
    static constexpr float OFFSET = 400.0f;
    static constexpr float DELAY = 0.5f;
    static constexpr float DURATION = 0.5f;

    bool Animated() const { return _animated; }

    // Template values: the part that slides (expected to be this object's own transform) and
    // the side it comes from.
    Engine::Ref<Engine::Transform> _content;
    Engine::Vector3 _direction;

protected:
    void OnEnable() override;
    // The first change after enabling moves the content OFFSET along the direction and slides
    // this transform back to the content's former place after DELAY.
    void OnRectTransformDimensionsChange() override;

private:
    bool _animated = false;
};
