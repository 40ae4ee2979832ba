/*
 * Covers and uncovers the screen by tweening one image's colour, with a callback after the fade.
 * Show and Hide each run a colour tween followed by an action; Hide's action leads to FinishHide,
 * which also fires the one-shot handlers. ChangeDuration relies on those handlers to put the
 * normal show time back at the next uncover.
 */
#include "framework/TransactionScreen.h"

#include <memory>
#include <utility>

#include "animation/ColorActions.h"
#include "animation/GraphicTargetExtension.h"
#include "animation/Invoke.h"
#include "animation/Sequence.h"
#include "framework/Game.h"

void TransactionScreen::Show(std::function<void()> callback, bool isNeedFadeScreen) {
    Engine::Image* image = fadeSprite.Get();
    // Without a fade the callback runs before Show returns, so callers must be ready for it at
    // once.
    if (!isNeedFadeScreen || !image) {
        if (callback) callback();
        return;
    }
    auto sequence = std::make_shared<Tween::Sequence>(std::make_shared<Tween::ColorTo>(showColor, currentShowDuration),
                                                      std::make_shared<Tween::InvokeAction<>>(std::move(callback)));
    Tween::GraphicTargetExtension::RunTween(image, std::move(sequence));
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
    auto sequence = std::make_shared<Tween::Sequence>(std::make_shared<Tween::ColorTo>(hideColor, hideDuration),
                                                      std::make_shared<Tween::InvokeAction<>>(std::move(finish)));
    Tween::GraphicTargetExtension::RunTween(image, std::move(sequence));
}

void TransactionScreen::FinishHide(const std::function<void()>& callback) {
    // The callback comes before the handlers are copied, so a ChangeDuration made inside it is
    // undone by this same uncover.
    if (callback) callback();
    // Handlers added while these run belong to the next uncover.
    Engine::Event<> oneShot = _onAnimationDurationChanged;
    _onAnimationDurationChanged.Clear();
    oneShot.Invoke();
}

void TransactionScreen::ChangeDuration(float newDuration) {
    currentShowDuration = newDuration;
    // Two changes before one uncover add two handlers, but both set the same showTime.
    _onAnimationDurationChanged += Engine::Event<>::DelegateType([this] { currentShowDuration = showTime; });
}

void TransactionScreen::OnEnable() {
    currentShowDuration = showTime;
    Game::Launch() += Engine::Event<>::DelegateType(this, &TransactionScreen::OnGameLaunch);
}

// Removal must name the same object and method that OnEnable added.
void TransactionScreen::OnDisable() { Game::Launch() -= Engine::Event<>::DelegateType(this, &TransactionScreen::OnGameLaunch); }
