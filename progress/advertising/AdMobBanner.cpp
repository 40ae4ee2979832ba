/*
 * Keeps the top inset of a screen area up to date, once at start and then on a timer.
 */
#include "progress/advertising/AdMobBanner.h"

#include "engine/scene/RectTransform.h"
#include "engine/time/Time.h"
#include "framework/host/DisplayNotch.h"

namespace Korrimond {

void AdMobBanner::OnBannerVisibilityChanged(bool visible) {
    Engine::RectTransform* view = _screenView.Get();
    if (!view) return;
    float inset = 0.0f;
    if (visible) inset = Cairn::DisplayNotch::IsExist() ? NOTCH_BANNER_INSET : BANNER_INSET;
    // The offset is negative because the top edge has to move down, to y = -250 with a notch.
    view->SetOffsetMax(Engine::Vector2(view->OffsetMax().x, -inset));
    view->SetOffsetMin(Engine::Vector2(0.0f, 0.0f));
}

void AdMobBanner::Start() {
    _time = 0.0f;
    OnBannerVisibilityChanged(false);
}

// The game never shows a banner here, so every refresh keeps the area stretched.
void AdMobBanner::Update() {
    _time += Engine::Time::DeltaTime();
    if (_time >= REFRESH_PERIOD) {
        // Restarts from zero, so time beyond the period is dropped and a long frame causes one
        // refresh.
        _time = 0.0f;
        OnBannerVisibilityChanged(false);
    }
}

} // namespace Korrimond
