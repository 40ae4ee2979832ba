/*
 * Fades a button and its children by giving each sprite and label its own tween sequence: a delay,
 * then an eased colour change. The sequence on the button's sprite also switches the button's
 * object on and off and runs the callback. StopFades ends the sequences, and SetButtonColorNow
 * calls it before it writes colours directly. The child lists are filled on first use and shared
 * by all three.
 */
#include "ui/SpritedButton.h"

#include <cmath>
#include <memory>
#include <utility>

#include "animation/actions/ColorActions.h"
#include "animation/eases/EaseCurve.h"
#include "animation/targets/BaseSpriteTargetExtension.h"
#include "animation/tweens/Delay.h"
#include "animation/tweens/Invoke.h"
#include "animation/tweens/Sequence.h"
#include "engine/scene/GameObject.h"
#include "ui/TextLabel.h"

namespace {

// The curve is copied into the tween, so the caller's curve need not outlive the fade.
std::shared_ptr<Tween::TweenInterval> EasedColor(const Engine::Color& color, float time, const Engine::AnimationCurve& curve,
                                                 Tween::ColorChannels channels = Tween::ColorChannels::RGBA) {
    return std::make_shared<Tween::EaseCurve>(std::make_shared<Engine::AnimationCurve>(curve),
                                              std::make_shared<Tween::ColorTo>(color, time, channels));
}

} // namespace

// A flag marks the search as done, so a button without sprites is not searched again. While no
// button is set the flag stays false, and a later call can still search.
const std::vector<Engine::Ref<Engine::SpriteRenderer>>& SpritedButton::ChildrenSprites() {
    if (!_spritesFound && button) {
        for (Engine::SpriteRenderer* sprite : button->GetGameObject()->GetComponentsInChildren<Engine::SpriteRenderer>(true))
            childrenSprites.emplace_back(sprite);
        _spritesFound = true;
    }
    return childrenSprites;
}

const std::vector<Engine::Ref<TextLabel>>& SpritedButton::ChildrenTexts() {
    if (!_textsFound && button) {
        for (TextLabel* label : button->GetGameObject()->GetComponentsInChildren<TextLabel>(true)) childrenTexts.emplace_back(label);
        _textsFound = true;
    }
    return childrenTexts;
}

void SpritedButton::ChangeButtonColorInTime(const Engine::Color& newColor, float time, const Engine::AnimationCurve& changingCurve,
                                            bool isNeedChangeFadeInChildrens, std::function<void()> callback, float delay) {
    // The steps below capture this reference by value instead of the record itself, so they do not
    // depend on the record still existing when they run.
    Engine::Ref<Button> target = button;
    if (Engine::SpriteRenderer* sprite = buttonSprite.Get()) {
        const bool visible = newColor.a > 0.0f;
        // The tolerance treats a tiny rest of opacity as 0: an alpha of 0.0000001 counts as
        // hidden, 0.5 does not.
        const bool hidden = std::fabs(newColor.a) < 1e-6f;
        auto on = std::make_shared<Tween::InvokeAction<>>([target, visible] {
            if (visible && target) target->GetGameObject()->SetActive(true);
        });
        // The object goes off before the callback runs, so the callback finds the final state and
        // may switch the button on again.
        auto off = std::make_shared<Tween::InvokeAction<>>([target, hidden, callback = std::move(callback)] {
            if (hidden && target) target->GetGameObject()->SetActive(false);
            if (callback) callback();
        });
        Tween::BaseSpriteTargetExtension::RunTween(
            sprite, std::make_shared<Tween::Sequence>(std::make_shared<Tween::Delay>(delay), on,
                                                      EasedColor(newColor, time, changingCurve), off));
    }
    // The children need no on and off steps: they sit on or below the button's object and follow
    // its state.
    if (!isNeedChangeFadeInChildrens) return;
    // The children fade with the button but keep their own colours (a caption in the
    // button's colour would vanish into it); only the button's own sprite, found among them
    // too, takes the whole colour.
    for (const auto& child : ChildrenSprites())
        if (child) {
            // With a target of (1, 0, 0, 0.5) a white icon ends at (1, 1, 1, 0.5), while the
            // button's sprite ends at the target itself.
            const Tween::ColorChannels channels = child.Get() == buttonSprite.Get() ? Tween::ColorChannels::RGBA : Tween::ColorChannels::A;
            Tween::BaseSpriteTargetExtension::RunTween(child.Get(), std::make_shared<Tween::Sequence>(std::make_shared<Tween::Delay>(delay),
                                                                                           EasedColor(newColor, time, changingCurve, channels)));
        }
    for (const auto& label : ChildrenTexts())
        if (label)
            label->RunTween(std::make_shared<Tween::Sequence>(std::make_shared<Tween::Delay>(delay),
                                                              EasedColor(newColor, time, changingCurve, Tween::ColorChannels::A)));
}

void SpritedButton::StopFades() {
    // The on, off and callback steps are part of this sprite's sequence, so those that have not
    // run yet are dropped with the fade.
    if (Engine::SpriteRenderer* sprite = buttonSprite.Get()) Tween::BaseSpriteTargetExtension::StopAllTweens(sprite);
    if (!button) return;
    for (const auto& child : ChildrenSprites())
        if (Engine::SpriteRenderer* sprite = child.Get()) Tween::BaseSpriteTargetExtension::StopAllTweens(sprite);
    for (const auto& child : ChildrenTexts())
        if (TextLabel* label = child.Get()) label->StopAllTweens();
}

void SpritedButton::SetButtonColorNow(const Engine::Color& color) {
    // A fade left running would overwrite the new colour at its next step. The button's object is
    // neither switched on nor off here.
    StopFades();
    if (Engine::SpriteRenderer* sprite = buttonSprite.Get()) sprite->SetColor(color);
    if (!button) return;
    // Takes the colour by value, so only the copy gets the new opacity.
    auto withAlpha = [&color](Engine::Color own) {
        own.a = color.a;
        return own;
    };
    for (const auto& child : ChildrenSprites())
        if (Engine::SpriteRenderer* sprite = child.Get())
            if (sprite != buttonSprite.Get()) sprite->SetColor(withAlpha(sprite->GetColor()));
    for (const auto& child : ChildrenTexts())
        if (TextLabel* label = child.Get()) label->SetColor(withAlpha(label->Color()));
}
