// A horizontal bar filled from a minimum to full, with a fade-in and a fade-out of the bar
// and the sprite behind it.
#pragma once

#include "engine/core/Object.h"
#include "engine/render/Image.h"
#include "engine/render/SpriteRenderer.h"
#include "framework/core/SceneComponentWrapper.h"

// A linear progress bar.
class ProgressBarLinear : public Cairn::SceneComponentWrapper {
public:
    float FillAmount() const { return currentFillAmount; }
    // Clamps to minFillAmount..1 (a NaN reads as the minimum), stores it and shows it at once.
    void SetFillAmount(float value);
    // Fades the back sprite in from transparent and the fill image in from where it stands.
    void Show(float duration);
    // Fades both out.
    void Hide(float duration);

    // Template values.
    Engine::Ref<Engine::Image> fillImage;
    float minFillAmount = 0.0f;
    Engine::Ref<Engine::SpriteRenderer> backSprite;

protected:
    void Start() override;

private:
    void FadeTo(float opacity, float duration);

    float currentFillAmount = 0.0f;
};
