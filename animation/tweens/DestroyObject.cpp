/*
 * Requests destruction on the first update, then drops the reference so later updates do nothing.
 */
#include "animation/tweens/DestroyObject.h"

namespace Tween {

void DestroyObject::Update(float f) {
    if (Engine::Object* object = _obj.Get()) Engine::Object::Destroy(object, _delay <= 0.0f ? 0.0f : _delay);
    _obj.Reset();
}

} // namespace Tween
