// The framework's component base: a behaviour that caches its transform and whether that
// transform is a UI rect transform, so framework components skip the lookup on each use.
#pragma once

#include "engine/core/Object.h"
#include "engine/scene/Component.h"

namespace Engine {
class RectTransform;
class Transform;
} // namespace Engine

namespace Cairn {

// A routine-hosting component with a cached transform.
class SceneComponentWrapper : public Engine::MonoBehaviour {
public:
    // The object's transform, looked up once. An object's transform is made with it, cannot
    // be destroyed on its own and is freed after every other component of its object, so it
    // outlives this component and a plain pointer to it stays good. Inline, as tween targets
    // read it on every step.
    Engine::Transform* transform() {
        if (_transform) return _transform;
        return FetchTransform();
    }

    // The object's rect transform. The engine cannot swap a plain transform for a rect
    // transform on a live object, so an object made with a plain transform answers null
    // and logs an error instead of getting a second, broken transform.
    Engine::RectTransform* rectTransform();

    // Whether the transform is a rect transform; a yes is remembered.
    bool HasRectTransform();

protected:
    SceneComponentWrapper() = default;

private:
    Engine::Transform* FetchTransform();

    Engine::Transform* _transform = nullptr;
    bool _hasRectTransform = false;
};

} // namespace Cairn
