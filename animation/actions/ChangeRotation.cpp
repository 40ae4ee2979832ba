/*
 * Makes rotation tweens from an angle delta (RotationBy) or from end angles (RotationTo), with the
 * single-axis shorthands going through the component forms. The turn direction is settled in the
 * two full To forms, so the shorthands inherit it and callers have no parameter for it.
 */
#include "animation/actions/ChangeRotation.h"

#include "animation/actions/RotationActions.h"

namespace Tween {

std::shared_ptr<TweenInterval> ChangeRotation::By(const Engine::Vector3& delta, float duration, Engine::Space space) {
    return std::make_shared<RotationBy>(delta, duration, space);
}
std::shared_ptr<TweenInterval> ChangeRotation::By(float dx, float dy, float dz, float duration, Engine::Space space) {
    return std::make_shared<RotationBy>(dx, dy, dz, duration, space);
}
std::shared_ptr<TweenInterval> ChangeRotation::ByX(float value, float duration, Engine::Space space) {
    // An angle delta of 0 adds no turn, so the unused axes need no mask.
    return By(value, 0.0f, 0.0f, duration, space);
}
std::shared_ptr<TweenInterval> ChangeRotation::ByY(float value, float duration, Engine::Space space) {
    return By(0.0f, value, 0.0f, duration, space);
}
std::shared_ptr<TweenInterval> ChangeRotation::ByZ(float value, float duration, Engine::Space space) {
    return By(0.0f, 0.0f, value, duration, space);
}

std::shared_ptr<TweenInterval> ChangeRotation::To(const Engine::Vector3& angle, float duration, Engine::Space space, Axes axes) {
    // Both To overloads name the direction themselves; change them together, or the vector and
    // component forms would turn differently for the same angles.
    return std::make_shared<RotationTo>(angle, duration, RotationDirection::ShortestArc, space, axes);
}
std::shared_ptr<TweenInterval> ChangeRotation::To(float x, float y, float z, float duration, Engine::Space space, Axes axes) {
    return std::make_shared<RotationTo>(x, y, z, duration, RotationDirection::ShortestArc, space, axes);
}
std::shared_ptr<TweenInterval> ChangeRotation::ToX(float value, float duration, Engine::Space space) {
    // Zero is a real angle, so the mask is needed: with Axes::All, ToX(90) would also turn y and z
    // to 0.
    return To(value, 0.0f, 0.0f, duration, space, Axes::X);
}
std::shared_ptr<TweenInterval> ChangeRotation::ToY(float value, float duration, Engine::Space space) {
    return To(0.0f, value, 0.0f, duration, space, Axes::Y);
}
std::shared_ptr<TweenInterval> ChangeRotation::ToZ(float value, float duration, Engine::Space space) {
    return To(0.0f, 0.0f, value, duration, space, Axes::Z);
}

} // namespace Tween
