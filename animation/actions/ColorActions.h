// Actions on the target's colour: by a delta, to an end colour (both masked by channel),
// and the alpha-only fade. Start colours are read when the action starts.
#pragma once

#include "animation/tweens/ActionMasks.h"
#include "animation/tweens/TweenFiniteTime.h"
#include "engine/math/Color.h"

namespace Tween {

// Adds a delta to the selected channels of the colour over its duration.
class ColorBy : public TweenInterval {
public:
    // Float deltas; the mask selects every channel whose delta is not 0.
    ColorBy(float r, float g, float b, float a, float duration);
    // Deltas on the 0 to 255 scale (each divided by 255); mask from non-zero.
    ColorBy(int r, int g, int b, int a, float duration);

    void Start(ITarget* target) override;
    // Writes start + delta * f into the selected channels, keeping the others as they are.
    void Update(float f) override;

private:
    // Its step reads the start value and the delta straight from here.
    friend class TweenManager;

protected:
    ColorBy(float duration, ColorChannels channels) : TweenInterval(duration), _channels(channels) {}

    float _sr = 0.0f, _sg = 0.0f, _sb = 0.0f, _sa = 0.0f;
    float _dr = 0.0f, _dg = 0.0f, _db = 0.0f, _da = 0.0f;
    ColorChannels _channels;
};

// Moves the selected channels to an end colour.
class ColorTo : public ColorBy {
public:
    ColorTo(float r, float g, float b, float a, float duration, ColorChannels channels = ColorChannels::RGBA);
    // Channels on the 0 to 255 scale.
    ColorTo(int r, int g, int b, int a, float duration, ColorChannels channels = ColorChannels::RGBA);
    ColorTo(const Engine::Color& color, float duration, ColorChannels channels = ColorChannels::RGBA);
    ColorTo(const Engine::Color32& color, float duration, ColorChannels channels = ColorChannels::RGBA);

    void Start(ITarget* target) override;

private:
    float _er, _eg, _eb, _ea;
};

// Fades the alpha of the colour to `opacity`, keeping r, g and b as they are.
class OpacityTo : public TweenInterval {
public:
    OpacityTo(float opacity, float duration) : TweenInterval(duration), _endValue(opacity) {}

    void Start(ITarget* target) override;
    void Update(float f) override;

private:
    float _startValue = 0.0f;
    float _delta = 0.0f;
    float _endValue;
};

} // namespace Tween
