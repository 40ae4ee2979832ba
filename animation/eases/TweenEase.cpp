/*
 * Ties the wrapped tween to the wrapper: its duration is taken at construction, and start and stop
 * are passed on to it.
 */
#include "animation/eases/TweenEase.h"

#include "animation/tweens/TweenExceptions.h"

namespace Tween {

namespace {
// Called from the base initializer, so a null tween throws before anything dereferences it.
float InnerDuration(const std::shared_ptr<TweenInterval>& tween) {
    if (!tween) throw ArgumentNullException("tween");
    return tween->Duration();
}
} // namespace

// The base is initialized before _tween, so the duration is read before the move empties the
// pointer.
TweenEase::TweenEase(std::shared_ptr<TweenInterval> tween) : TweenInterval(InnerDuration(tween)), _tween(std::move(tween)) {}

void TweenEase::Start(ITarget* target) {
    TweenInterval::Start(target);
    _tween->Start(target);
}

void TweenEase::Stop() {
    _tween->Stop();
    BaseTween::Stop();
}

} // namespace Tween
