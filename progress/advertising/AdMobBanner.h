// A layout component that makes room at the top of a screen area for a banner: the area's
// top is inset while a banner shows and stretched over its parent otherwise, refreshed once
// a second.
#pragma once

#include "engine/core/Object.h"
#include "engine/scene/Component.h"

namespace Engine {
class RectTransform;
} // namespace Engine

namespace Korrimond {

// Works on its screen area; nothing happens while none is set.
class AdMobBanner : public Engine::MonoBehaviour {
public:
    // The top inset, in layout units, while a banner shows: with and without a display notch.
    static constexpr float NOTCH_BANNER_INSET = 250.0f;
    static constexpr float BANNER_INSET = 160.0f;
    // Seconds of scaled time between two refreshes.
    static constexpr float REFRESH_PERIOD = 1.0f;

    // The screen area to inset (a stored setting of the component).
    Engine::Ref<Engine::RectTransform> ScreenView() const { return _screenView; }
    void SetScreenView(Engine::Ref<Engine::RectTransform> view) { _screenView = view; }

    // Visible: the area's upper-right offset gets y = -inset (its x kept); hidden: y = 0. Its
    // lower-left offset becomes (0, 0) either way.
    void OnBannerVisibilityChanged(bool visible);
    // The hidden layout again.
    void ForceUpdate() { OnBannerVisibilityChanged(false); }

protected:
    void Start() override;
    void Update() override;

private:
    Engine::Ref<Engine::RectTransform> _screenView;
    float _time = 0.0f;
};

} // namespace Korrimond
