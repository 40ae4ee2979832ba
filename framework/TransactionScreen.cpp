#include "framework/TransactionScreen.h"

#include <memory>
#include <utility>

#include "animation/ColorActions.h"
#include "animation/Invoke.h"
#include "animation/Sequence.h"
#include "animation/TweenTarget.h"
#include "framework/Game.h"

namespace {

// The fade image as a tween target: its colour is the image's colour. A private stand-in
// until the tween library's own graphic target serves here.
class FadeImageTarget : public Tween::TweenTarget {
public:
    Engine::Color Color() const override { return Image()->GetColor(); }
    void SetColor(const Engine::Color& value) override { Image()->SetColor(value); }

private:
    Engine::Image* Image() const {
        if (!_image) _image = GetGameObject()->GetComponent<Engine::Image>();
        if (!_image) throw Engine::NullReferenceException("The fade target has no image on its object.");
        return _image.Get();
    }
    mutable Engine::Ref<Engine::Image> _image;
};

void RunOnImage(Engine::Image& image, std::shared_ptr<Tween::BaseTween> tween) {
    Tween::TweenTarget::GetInstance<FadeImageTarget>(image.GetGameObject())->RunTween(std::move(tween));
}

} // namespace

void TransactionScreen::Show(std::function<void()> callback, bool isNeedFadeScreen) {
    Engine::Image* image = fadeSprite.Get();
    if (!isNeedFadeScreen || !image) {
        if (callback) callback();
        return;
    }
    auto sequence = std::make_shared<Tween::Sequence>(std::make_shared<Tween::ColorTo>(showColor, currentShowDuration),
                                                      std::make_shared<Tween::InvokeAction<>>(std::move(callback)));
    RunOnImage(*image, std::move(sequence));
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
    RunOnImage(*image, std::move(sequence));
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
