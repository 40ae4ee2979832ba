/*
 * Turns progress events into the alpha of one background sprite. The event lives in the runtime's
 * service state, so the raiser and the listeners need no reference to each other. Each event is
 * reduced to a distance, mapped to an opacity and written to the sprite, leaving its other colour
 * channels alone. Initialize must come before the events, as it supplies the sprite and both ends
 * of the opacity range.
 */
#include "ui/DynamicShine.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/ServiceState.h"

namespace {

// The match's progress event of the run.
struct MatchProgressEvent {
    Engine::Event<float, Engine::Vector3> changed;
};

} // namespace

Engine::Event<float, Engine::Vector3>& DynamicShine::MatchProgressChanged() { return Engine::ServiceState<MatchProgressEvent>().changed; }

BackgroundsLibrary* DynamicShine::CachedBackgroundsLibrary() {
    if (!_cachedBackgroundsLibrary) _cachedBackgroundsLibrary = BackgroundsLibrary::Instance();
    return _cachedBackgroundsLibrary.Get();
}

void DynamicShine::Initialize(Engine::SpriteRenderer* bgSprite, const ArtworkBackground& bgData) {
    minOpacityForBg = bgData.minOpacity;
    backgroundColorSprite = bgSprite;
    // Reads the alpha before progress events overwrite it; a second call on the same sprite would
    // take the current, perhaps dimmed, alpha as the full value.
    targetBackgroundOpacity = bgSprite ? bgSprite->GetColor().a : 0.0f;
}

float DynamicShine::OpacityAt(float d) {
    const BackgroundsLibrary* library = CachedBackgroundsLibrary();
    // Without a library the blend starts at zero progress.
    const float border = library ? library->BorderDistance() : 0.0f;
    // Written as a negation so that a NaN distance also gives the minimum.
    if (!(d > border)) return minOpacityForBg;
    const float range = maxDistance - border;
    float s = 0.0f;
    if (range > 0.0f && std::isfinite(range)) {
        // With border 0.4, maximum 1.4, minimum opacity 0.2 and target 0.8, d = 0.9 gives s = 0.5
        // and opacity 0.5.
        s = std::clamp((d - border) / range, 0.0f, 1.0f);
    } else {
        if (!_warnedBorder) {
            Engine::Debug::LogWarning(Engine::Format("DynamicShine: border distance {0} leaves no range below {1}", border, maxDistance), this);
            _warnedBorder = true;
        }
        // Steps instead of blending, because dividing by a zero or negative range would give no
        // usable fraction.
        s = d >= maxDistance ? 1.0f : 0.0f;
    }
    return minOpacityForBg + s * (targetBackgroundOpacity - minOpacityForBg);
}

void DynamicShine::OnEnable() {
    // The flag pairs each Add with one Remove, so a repeated call can't register the handler
    // twice.
    if (_subscribed) return;
    MatchProgressChanged().Add({this, &DynamicShine::OnProgressChanged});
    _subscribed = true;
}

void DynamicShine::OnDisable() {
    if (!_subscribed) return;
    MatchProgressChanged().Remove({this, &DynamicShine::OnProgressChanged});
    _subscribed = false;
}

void DynamicShine::OnProgressChanged(float, Engine::Vector3 progress) {
    Engine::SpriteRenderer* sprite = backgroundColorSprite.Get();
    if (!sprite) return;
    // Progress (0.6, 0.8) gives 1.0, and (1, 1) gives about 1.4142, the default maxDistance.
    const float d = std::sqrt(progress.x * progress.x + progress.y * progress.y);
    Engine::Color color = sprite->GetColor();
    color.a = OpacityAt(d);
    sprite->SetColor(color);
}
