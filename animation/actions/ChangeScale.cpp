/*
 * Makes scale tweens in two families: By takes a delta and builds a ScaleBy, To takes an end scale
 * and builds a ScaleTo. The shorthands place their values among zeros and call the component form
 * of their family. No form takes a coordinate space, unlike the position and rotation makers.
 */
#include "animation/actions/ChangeScale.h"

#include "animation/actions/ScaleActions.h"

namespace Tween {

std::shared_ptr<TweenInterval> ChangeScale::By(const Engine::Vector3& delta, float duration) {
    return std::make_shared<ScaleBy>(delta, duration);
}
std::shared_ptr<TweenInterval> ChangeScale::By(float dx, float dy, float dz, float duration) {
    return std::make_shared<ScaleBy>(dx, dy, dz, duration);
}
// The fillers are 0 and not 1 because the arguments are deltas, not factors.
std::shared_ptr<TweenInterval> ChangeScale::ByX(float value, float duration) { return By(value, 0.0f, 0.0f, duration); }
std::shared_ptr<TweenInterval> ChangeScale::ByY(float value, float duration) { return By(0.0f, value, 0.0f, duration); }
std::shared_ptr<TweenInterval> ChangeScale::ByZ(float value, float duration) { return By(0.0f, 0.0f, value, duration); }
std::shared_ptr<TweenInterval> ChangeScale::ByXY(float dx, float dy, float duration) { return By(dx, dy, 0.0f, duration); }

std::shared_ptr<TweenInterval> ChangeScale::To(const Engine::Vector3& scale, float duration, Axes axes) {
    return std::make_shared<ScaleTo>(scale, duration, axes);
}
std::shared_ptr<TweenInterval> ChangeScale::To(float x, float y, float z, float duration, Axes axes) {
    return std::make_shared<ScaleTo>(x, y, z, duration, axes);
}
// The mask matters most here: with Axes::All, ToX(2) would shrink y and z to 0 and flatten the
// target.
std::shared_ptr<TweenInterval> ChangeScale::ToX(float value, float duration) { return To(value, 0.0f, 0.0f, duration, Axes::X); }
std::shared_ptr<TweenInterval> ChangeScale::ToY(float value, float duration) { return To(0.0f, value, 0.0f, duration, Axes::Y); }
std::shared_ptr<TweenInterval> ChangeScale::ToZ(float value, float duration) { return To(0.0f, 0.0f, value, duration, Axes::Z); }
// z gets a filler 0 that Axes::XY excludes from the end scale.
std::shared_ptr<TweenInterval> ChangeScale::ToXY(float x, float y, float duration) { return To(x, y, 0.0f, duration, Axes::XY); }

} // namespace Tween
