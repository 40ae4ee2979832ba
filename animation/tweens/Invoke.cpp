/*
 * Calls back on update; a one-shot counts as fired only after its callback returns.
 */
#include "animation/tweens/Invoke.h"

namespace Tween {

void InvokeBase::Update(float f) {
    if (_invoked < 0) return;
    Invoke();
    if (_invoked == 0) _invoked = -1;
}

} // namespace Tween
