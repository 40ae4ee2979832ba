// One-call makers of the common colour actions: by a delta or to an end value, on all
// channels, on one channel or on r, g and b. Int forms take the 0 to 255 scale.
#pragma once

#include <memory>

#include "animation/tweens/ActionMasks.h"
#include "animation/tweens/TweenFiniteTime.h"

namespace Tween {

// Static factory of ColorBy and ColorTo actions.
class ChangeColor {
public:
    ChangeColor() = delete;

    // Float deltas are added to the colour as they are, so 1.0f is the same change as 255 in the
    // int form. Each call returns a new action, which stores the start colour of one target and so
    // cannot serve two targets at once.
    static std::shared_ptr<TweenInterval> By(float r, float g, float b, float a, float duration);
    // The type of the channel arguments picks the scale: By(1, 0, 0, 0, 2.0f) lands here and adds
    // only 1/255 to red. Mixing int and float channel arguments makes the call ambiguous.
    static std::shared_ptr<TweenInterval> By(int r, int g, int b, int a, float duration);
    static std::shared_ptr<TweenInterval> ByR(float value, float duration);
    static std::shared_ptr<TweenInterval> ByR(int value, float duration);
    static std::shared_ptr<TweenInterval> ByG(float value, float duration);
    static std::shared_ptr<TweenInterval> ByG(int value, float duration);
    static std::shared_ptr<TweenInterval> ByB(float value, float duration);
    static std::shared_ptr<TweenInterval> ByB(int value, float duration);
    static std::shared_ptr<TweenInterval> ByA(float value, float duration);
    static std::shared_ptr<TweenInterval> ByA(int value, float duration);
    static std::shared_ptr<TweenInterval> ByRGB(float r, float g, float b, float duration);
    static std::shared_ptr<TweenInterval> ByRGB(int r, int g, int b, float duration);

    // Under the default mask a 0 is an end value like any other, so pass `channels` to leave a
    // channel alone.
    static std::shared_ptr<TweenInterval> To(float r, float g, float b, float a, float duration,
                                             ColorChannels channels = ColorChannels::RGBA);
    static std::shared_ptr<TweenInterval> To(int r, int g, int b, int a, float duration,
                                             ColorChannels channels = ColorChannels::RGBA);
    static std::shared_ptr<TweenInterval> ToR(float value, float duration);
    static std::shared_ptr<TweenInterval> ToR(int value, float duration);
    static std::shared_ptr<TweenInterval> ToG(float value, float duration);
    static std::shared_ptr<TweenInterval> ToG(int value, float duration);
    static std::shared_ptr<TweenInterval> ToB(float value, float duration);
    static std::shared_ptr<TweenInterval> ToB(int value, float duration);
    // Takes the same course as OpacityTo: alpha moves, while r, g and b are read again on each
    // step and kept.
    static std::shared_ptr<TweenInterval> ToA(float value, float duration);
    static std::shared_ptr<TweenInterval> ToA(int value, float duration);
    static std::shared_ptr<TweenInterval> ToRGB(float r, float g, float b, float duration);
    static std::shared_ptr<TweenInterval> ToRGB(int r, int g, int b, float duration);
};

} // namespace Tween
