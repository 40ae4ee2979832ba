// The full-screen fade on the core object: it covers the screen before a scene switch and
// uncovers it afterwards, by fading the colour of one full-screen image through the fade the
// tween library registers (FrameworkTweens). The game root's close and open animations are its
// only callers.
#pragma once

#include <functional>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/render/Image.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

// Covers and uncovers the screen with a colour fade of `fadeSprite`.
class TransactionScreen : public Engine::MonoBehaviour {
public:
    TransactionScreen() = default;

    // Fades `image` to `color` (all four channels) over `seconds`, in the default time mode,
    // then calls `done` once. Registered for the run by the tween library
    // (FrameworkTweens::Register); without one a fade logs the error "TransactionScreen: no
    // fade runner is registered" and calls `done` at once.
    using FadeRunner = void (*)(Engine::Image* image, const Engine::Color& color, float seconds,
                                std::function<void()> done);
    static void SetFadeRunner(FadeRunner runner);

    // --- set in the core object's scene ---
    // The full-screen image whose colour is faded.
    Engine::Ref<Engine::Image> fadeSprite;
    // The covering colour and the uncovered colour.
    Engine::Color showColor{0.0f, 0.0f, 0.0f, 1.0f};
    Engine::Color hideColor{0.0f, 0.0f, 0.0f, 0.0f};
    // Default seconds of a cover, and seconds of an uncover.
    float showTime = 0.5f;
    float hideDuration = 0.2f;
    // Scene references the code does not use.
    Engine::Ref<Engine::GameObject> logoRotate;
    Engine::Ref<Engine::GameObject> mainCanvas;

    // One-shot handlers run at the end of the next uncover, then dropped.
    Engine::Event<>& OnAnimationDurationChanged() { return _onAnimationDurationChanged; }

    // With the fade: fades the image to showColor (all four channels) over the current cover
    // duration, then calls `callback` once. Without the fade, or without an image to fade,
    // calls `callback` at once, before returning.
    void Show(std::function<void()> callback = {}, bool isNeedFadeScreen = true);

    // Fades the image to hideColor over hideDuration, then calls `callback` once and runs the
    // one-shot handlers once. Without an image it does both at once.
    void Hide(std::function<void()> callback = {});

    // The covers until the next uncover has finished last `newDuration` seconds; after it the
    // default showTime comes back.
    void ChangeDuration(float newDuration);

    // The seconds the next cover lasts.
    float CurrentShowDuration() const { return currentShowDuration; }

    // Hooks for animation events; empty.
    void OnShow() {}
    void OnHide() {}

protected:
    // Takes the default cover duration and listens to the game's launch.
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnGameLaunch() {}
    // Calls the uncover's callback, then runs and drops the one-shot handlers.
    void FinishHide(const std::function<void()>& callback);

    Engine::Event<> _onAnimationDurationChanged;
    float currentShowDuration = 0.5f;
};
