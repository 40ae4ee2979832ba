/*
 * Drives a bar made of a back sprite and a fill image: the fill amount is set directly, while
 * opacity is tweened. Either part may be absent and is then skipped.
 */
#include "ui/ProgressBarLinear.h"

#include <algorithm>
#include <memory>

#include "animation/actions/ColorActions.h"
#include "animation/targets/BaseSpriteTargetExtension.h"
#include "animation/targets/GraphicTargetExtension.h"
#include "animation/tweens/Sequence.h"

void ProgressBarLinear::Start() {
    if (Engine::Image* image = fillImage.Get()) image->SetFillAmount(minFillAmount);
}

void ProgressBarLinear::SetFillAmount(float value) {
    // Written so that a NaN falls to the minimum.
    if (!(value > minFillAmount)) value = minFillAmount;
    // With a minimum of 0.1, a value of 0.05 becomes 0.1 and 1.7 becomes 1.
    currentFillAmount = std::min(value, 1.0f);
    if (Engine::Image* image = fillImage.Get()) image->SetFillAmount(currentFillAmount);
}

// Only the back is made transparent first; the fill fades from the opacity it has.
void ProgressBarLinear::Show(float duration) {
    if (Engine::SpriteRenderer* back = backSprite.Get()) {
        Engine::Color color = back->GetColor();
        color.a = 0.0f;
        back->SetColor(color);
    }
    FadeTo(1.0f, duration);
}

void ProgressBarLinear::Hide(float duration) { FadeTo(0.0f, duration); }

// The target keeps the present red, green and blue, so an RGBA tween changes just the alpha. The
// two parts fade side by side in separate sequences.
void ProgressBarLinear::FadeTo(float opacity, float duration) {
    if (Engine::SpriteRenderer* back = backSprite.Get()) {
        Engine::Color color = back->GetColor();
        color.a = opacity;
        Tween::BaseSpriteTargetExtension::RunTween(
            back, std::make_shared<Tween::Sequence>(std::make_shared<Tween::ColorTo>(color, duration, Tween::ColorChannels::RGBA)));
    }
    if (Engine::Image* image = fillImage.Get()) {
        Engine::Color color = image->GetColor();
        color.a = opacity;
        Tween::GraphicTargetExtension::RunTween(
            image, std::make_shared<Tween::Sequence>(std::make_shared<Tween::ColorTo>(color, duration, Tween::ColorChannels::RGBA)));
    }
}
