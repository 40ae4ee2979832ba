/*
 * Makes position tweens: the single-axis and XY shorthands fill the unused components with 0 and
 * call the component form of By or To, which allocates a PositionBy or PositionTo. The coordinate
 * space is handed through unchanged on each path. By passes no axis mask, while To passes one that
 * tells real end coordinates from fillers.
 */
#include "animation/actions/ChangePosition.h"

#include "animation/actions/PositionActions.h"

namespace Tween {

std::shared_ptr<TweenInterval> ChangePosition::By(const Engine::Vector3& delta, float duration, Engine::Space space) {
    return std::make_shared<PositionBy>(delta, duration, space);
}
std::shared_ptr<TweenInterval> ChangePosition::By(float dx, float dy, float dz, float duration, Engine::Space space) {
    return std::make_shared<PositionBy>(dx, dy, dz, duration, space);
}
// The value is an offset, so 0 is the neutral filler for the other two axes.
std::shared_ptr<TweenInterval> ChangePosition::ByX(float value, float duration, Engine::Space space) {
    return By(value, 0.0f, 0.0f, duration, space);
}
std::shared_ptr<TweenInterval> ChangePosition::ByY(float value, float duration, Engine::Space space) {
    return By(0.0f, value, 0.0f, duration, space);
}
std::shared_ptr<TweenInterval> ChangePosition::ByZ(float value, float duration, Engine::Space space) {
    return By(0.0f, 0.0f, value, duration, space);
}
std::shared_ptr<TweenInterval> ChangePosition::ByXY(float dx, float dy, float duration, Engine::Space space) {
    return By(dx, dy, 0.0f, duration, space);
}

std::shared_ptr<TweenInterval> ChangePosition::To(const Engine::Vector3& position, float duration, Engine::Space space, Axes axes) {
    return std::make_shared<PositionTo>(position, duration, space, axes);
}
std::shared_ptr<TweenInterval> ChangePosition::To(float x, float y, float z, float duration, Engine::Space space, Axes axes) {
    return std::make_shared<PositionTo>(x, y, z, duration, space, axes);
}
std::shared_ptr<TweenInterval> ChangePosition::ToX(float value, float duration, Engine::Space space) {
    // Axes::X marks y and z as fillers. With Axes::All, ToX(5) would send the target to (5, 0, 0)
    // instead of only moving x.
    return To(value, 0.0f, 0.0f, duration, space, Axes::X);
}
std::shared_ptr<TweenInterval> ChangePosition::ToY(float value, float duration, Engine::Space space) {
    return To(0.0f, value, 0.0f, duration, space, Axes::Y);
}
std::shared_ptr<TweenInterval> ChangePosition::ToZ(float value, float duration, Engine::Space space) {
    return To(0.0f, 0.0f, value, duration, space, Axes::Z);
}
std::shared_ptr<TweenInterval> ChangePosition::ToXY(float x, float y, float duration, Engine::Space space) {
    // ToXY(3, 4) becomes To(3, 4, 0) with Axes::XY, so the 0 is not an end value for z.
    return To(x, y, 0.0f, duration, space, Axes::XY);
}

} // namespace Tween
