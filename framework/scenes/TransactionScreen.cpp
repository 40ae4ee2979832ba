#include "framework/scenes/TransactionScreen.h"

#include <memory>
#include <utility>

#include "engine/core/Log.h"
#include "engine/runtime/ServiceState.h"
#include "framework/core/Game.h"

namespace {

// The run's fade, registered by the tween library.
struct FadeSlot {
    TransactionScreen::FadeRunner runner = nullptr;
};

// Fades through the registered runner; without one, logs the error and calls `done` at once,
// so a cover or uncover never waits for ever.
void RunFade(Engine::Image* image, const Engine::Color& color, float seconds, std::function<void()> done) {
    if (TransactionScreen::FadeRunner runner = Engine::ServiceState<FadeSlot>().runner) {
        runner(image, color, seconds, std::move(done));
        return;
    }
    Engine::Debug::LogError("TransactionScreen: no fade runner is registered");
    if (done) done();
}

} // namespace

void TransactionScreen::SetFadeRunner(FadeRunner runner) { Engine::ServiceState<FadeSlot>().runner = runner; }

void TransactionScreen::Show(std::function<void()> callback, bool isNeedFadeScreen) {
    Engine::Image* image = fadeSprite.Get();
    if (!isNeedFadeScreen || !image) {
        if (callback) callback();
        return;
    }
    RunFade(image, showColor, currentShowDuration, std::move(callback));
}

void TransactionScreen::Hide(std::function<void()> callback) {
    Engine::Image* image = fadeSprite.Get();
    if (!image) {
        FinishHide(callback);
        return;
    }
    // The screen may go before its fade ends; the callback still runs then, the handlers
    // went with the screen.
    Engine::Ref<TransactionScreen> self(this);
    auto finish = [self, callback = std::move(callback)] {
        if (TransactionScreen* screen = self.Get())
            screen->FinishHide(callback);
        else if (callback)
            callback();
    };
    RunFade(image, hideColor, hideDuration, std::move(finish));
}

void TransactionScreen::FinishHide(const std::function<void()>& callback) {
    if (callback) callback();
    // Handlers added while these run belong to the next uncover.
    Engine::Event<> oneShot = _onAnimationDurationChanged;
    _onAnimationDurationChanged.Clear();
    oneShot.Invoke();
}

void TransactionScreen::ChangeDuration(float newDuration) {
    currentShowDuration = newDuration;
    _onAnimationDurationChanged += Engine::Event<>::DelegateType([this] { currentShowDuration = showTime; });
}

void TransactionScreen::OnEnable() {
    currentShowDuration = showTime;
    Game::Launch() += Engine::Event<>::DelegateType(this, &TransactionScreen::OnGameLaunch);
}

void TransactionScreen::OnDisable() { Game::Launch() -= Engine::Event<>::DelegateType(this, &TransactionScreen::OnGameLaunch); }
