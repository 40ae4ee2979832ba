/*
 * Builds colour tweens by funnelling the one-channel and RGB shorthands into the full By and To
 * forms, which come in a float and an int version and allocate a ColorBy or a ColorTo. A shorthand
 * only decides which channels get the caller's value and which are filled with 0. For By the zeros
 * are enough, because ColorBy leaves a channel with no delta out of its mask; To has to pass a
 * mask as well. The returned tween does nothing until it is started on a target, as
 * TweenManager::AddTween does.
 */
#include "animation/actions/ChangeColor.h"

#include "animation/actions/ColorActions.h"

namespace Tween {

std::shared_ptr<TweenInterval> ChangeColor::By(float r, float g, float b, float a, float duration) {
    return std::make_shared<ColorBy>(r, g, b, a, duration);
}
std::shared_ptr<TweenInterval> ChangeColor::By(int r, int g, int b, int a, float duration) {
    // Int arguments select ColorBy's int constructor, which divides by 255: By(51, 0, 0, 0, 1.0f)
    // adds 0.2 to red.
    return std::make_shared<ColorBy>(r, g, b, a, duration);
}
// With g, b and a out of the mask, another tween can change them meanwhile. A value of 0 selects
// no channel, and the tween then writes back the colour it reads.
std::shared_ptr<TweenInterval> ChangeColor::ByR(float value, float duration) { return By(value, 0.0f, 0.0f, 0.0f, duration); }
// The fillers must be int literals: an int value with 0.0f fillers would fit neither By overload
// better, and the call would not compile.
std::shared_ptr<TweenInterval> ChangeColor::ByR(int value, float duration) { return By(value, 0, 0, 0, duration); }
std::shared_ptr<TweenInterval> ChangeColor::ByG(float value, float duration) { return By(0.0f, value, 0.0f, 0.0f, duration); }
std::shared_ptr<TweenInterval> ChangeColor::ByG(int value, float duration) { return By(0, value, 0, 0, duration); }
std::shared_ptr<TweenInterval> ChangeColor::ByB(float value, float duration) { return By(0.0f, 0.0f, value, 0.0f, duration); }
std::shared_ptr<TweenInterval> ChangeColor::ByB(int value, float duration) { return By(0, 0, value, 0, duration); }
std::shared_ptr<TweenInterval> ChangeColor::ByA(float value, float duration) { return By(0.0f, 0.0f, 0.0f, value, duration); }
std::shared_ptr<TweenInterval> ChangeColor::ByA(int value, float duration) { return By(0, 0, 0, value, duration); }
std::shared_ptr<TweenInterval> ChangeColor::ByRGB(float r, float g, float b, float duration) { return By(r, g, b, 0.0f, duration); }
std::shared_ptr<TweenInterval> ChangeColor::ByRGB(int r, int g, int b, float duration) { return By(r, g, b, 0, duration); }

std::shared_ptr<TweenInterval> ChangeColor::To(float r, float g, float b, float a, float duration, ColorChannels channels) {
    return std::make_shared<ColorTo>(r, g, b, a, duration, channels);
}
std::shared_ptr<TweenInterval> ChangeColor::To(int r, int g, int b, int a, float duration, ColorChannels channels) {
    return std::make_shared<ColorTo>(r, g, b, a, duration, channels);
}
std::shared_ptr<TweenInterval> ChangeColor::ToR(float value, float duration) {
    // Zero is a valid end value, so the fillers cannot mark unused channels here. Without
    // ColorChannels::R this would also move g, b and a to 0.
    return To(value, 0.0f, 0.0f, 0.0f, duration, ColorChannels::R);
}
std::shared_ptr<TweenInterval> ChangeColor::ToR(int value, float duration) { return To(value, 0, 0, 0, duration, ColorChannels::R); }
std::shared_ptr<TweenInterval> ChangeColor::ToG(float value, float duration) {
    return To(0.0f, value, 0.0f, 0.0f, duration, ColorChannels::G);
}
std::shared_ptr<TweenInterval> ChangeColor::ToG(int value, float duration) { return To(0, value, 0, 0, duration, ColorChannels::G); }
std::shared_ptr<TweenInterval> ChangeColor::ToB(float value, float duration) {
    return To(0.0f, 0.0f, value, 0.0f, duration, ColorChannels::B);
}
std::shared_ptr<TweenInterval> ChangeColor::ToB(int value, float duration) { return To(0, 0, value, 0, duration, ColorChannels::B); }
std::shared_ptr<TweenInterval> ChangeColor::ToA(float value, float duration) {
    return To(0.0f, 0.0f, 0.0f, value, duration, ColorChannels::A);
}
std::shared_ptr<TweenInterval> ChangeColor::ToA(int value, float duration) { return To(0, 0, 0, value, duration, ColorChannels::A); }
std::shared_ptr<TweenInterval> ChangeColor::ToRGB(float r, float g, float b, float duration) {
    // The 0 for alpha is a filler that the RGB mask keeps from being written.
    return To(r, g, b, 0.0f, duration, ColorChannels::RGB);
}
std::shared_ptr<TweenInterval> ChangeColor::ToRGB(int r, int g, int b, float duration) {
    return To(r, g, b, 0, duration, ColorChannels::RGB);
}

} // namespace Tween
