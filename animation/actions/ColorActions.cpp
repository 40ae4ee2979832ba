/*
 * Interpolates a target's colour linearly as start + delta * f. Start must run before Update,
 * since it stores the start colour; ColorTo and OpacityTo also derive their delta there, whereas
 * ColorBy has it from construction. Update works from these stored values and not from the last
 * step, so rounding errors do not pile up.
 */
#include "animation/actions/ColorActions.h"

namespace Tween {

namespace {
// The comparison is exact, so negative and very small deltas select their channel too.
ColorChannels ChannelsFromNonZero(float r, float g, float b, float a) {
    return (r != 0.0f ? ColorChannels::R : ColorChannels::None) | (g != 0.0f ? ColorChannels::G : ColorChannels::None) |
           (b != 0.0f ? ColorChannels::B : ColorChannels::None) | (a != 0.0f ? ColorChannels::A : ColorChannels::None);
}

// The cast comes before the division, which would otherwise drop the fraction: 51 gives 0.2, not
// 0. Nothing is clamped, so negative deltas work.
float FromByteScale(int value) { return static_cast<float>(value) / 255.0f; }
} // namespace

// --- ColorBy ---

ColorBy::ColorBy(float r, float g, float b, float a, float duration)
    : TweenInterval(duration), _dr(r), _dg(g), _db(b), _da(a), _channels(ChannelsFromNonZero(r, g, b, a)) {}

ColorBy::ColorBy(int r, int g, int b, int a, float duration)
    : ColorBy(FromByteScale(r), FromByteScale(g), FromByteScale(b), FromByteScale(a), duration) {}

void ColorBy::Start(ITarget* target) {
    // The base call comes first because the reads below go through _target.
    TweenInterval::Start(target);
    // One read per channel, as every channel is read on its own.
    _sr = _target->Color().r;
    _sg = _target->Color().g;
    _sb = _target->Color().b;
    _sa = _target->Color().a;
}

void ColorBy::Update(float f) {
    if (!_target) return;
    // Read even when every channel is written: an unsupported target warns on each read.
    Engine::Color color = _target->Color();
    if (_channels == ColorChannels::RGBA) {
        _target->SetColor(Engine::Color(_sr + _dr * f, _sg + _dg * f, _sb + _db * f, _sa + _da * f));
        return;
    }
    // Unselected channels keep the value just read, so tweens on different channels of one target
    // can run side by side.
    if (HasChannel(_channels, ColorChannels::R)) color.r = _sr + _dr * f;
    if (HasChannel(_channels, ColorChannels::G)) color.g = _sg + _dg * f;
    if (HasChannel(_channels, ColorChannels::B)) color.b = _sb + _db * f;
    if (HasChannel(_channels, ColorChannels::A)) color.a = _sa + _da * f;
    _target->SetColor(color);
}

// --- ColorTo ---

ColorTo::ColorTo(float r, float g, float b, float a, float duration, ColorChannels channels)
    : ColorBy(duration, channels), _er(r), _eg(g), _eb(b), _ea(a) {}

ColorTo::ColorTo(int r, int g, int b, int a, float duration, ColorChannels channels)
    : ColorTo(FromByteScale(r), FromByteScale(g), FromByteScale(b), FromByteScale(a), duration, channels) {}

ColorTo::ColorTo(const Engine::Color& color, float duration, ColorChannels channels)
    : ColorTo(color.r, color.g, color.b, color.a, duration, channels) {}

// The casts lead to the int constructor, so a component of 255 becomes 1.0.
ColorTo::ColorTo(const Engine::Color32& color, float duration, ColorChannels channels)
    : ColorTo(static_cast<int>(color.r), static_cast<int>(color.g), static_cast<int>(color.b), static_cast<int>(color.a),
              duration, channels) {}

void ColorTo::Start(ITarget* target) {
    ColorBy::Start(target);
    // Needs the start values that ColorBy::Start has just read. From 0.2 to 0.8 the delta is 0.6,
    // and f = 0.5 gives 0.5. Unselected channels get a delta too, but the mask keeps it unused.
    _dr = _er - _sr;
    _dg = _eg - _sg;
    _db = _eb - _sb;
    _da = _ea - _sa;
}

// --- OpacityTo ---

void OpacityTo::Start(ITarget* target) {
    TweenInterval::Start(target);
    _startValue = _target->Color().a;
    _delta = _endValue - _startValue;
}

void OpacityTo::Update(float f) {
    if (!_target) return;
    // Reads the colour afresh so that changes others made to r, g and b since Start survive.
    Engine::Color color = _target->Color();
    color.a = _startValue + _delta * f;
    _target->SetColor(color);
}

} // namespace Tween
