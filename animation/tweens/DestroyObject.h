// A step that destroys an engine object through the engine's own deferred destruction,
// typically the last step of a sequence that removes the animated object.
#pragma once

#include "animation/tweens/TweenFiniteTime.h"
#include "engine/core/Object.h"

namespace Tween {

// Asks the engine once to destroy the object, at the end of the frame or `delay` seconds later.
class DestroyObject : public TweenInstant {
public:
    explicit DestroyObject(Engine::Object* obj, float delay = 0.0f) : _obj(obj), _delay(delay) {}

    // On the first update only; an object destroyed meanwhile is left alone.
    void Update(float f) override;

private:
    Engine::Ref<Engine::Object> _obj;
    float _delay;
};

} // namespace Tween
