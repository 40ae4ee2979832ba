// The animated part that fades: its colour goes from a start colour to the colour it woke
// with on the way in, and to an end colour on the way out, through the tween target on its
// object (a sprite, a graphic or a text label).
#pragma once

#include "animation/animated/BaseAnimatedWithDuration.h"
#include "animation/targets/ITarget.h"
#include "engine/math/Color.h"

// Fades the colour of the ITarget component on the same object, all four channels.
class FadingAnimatedWithDuration : public BaseAnimatedWithDuration {
public:
    // Editor: the colour the in-animation starts from, and the one the out-animation ends at.
    Engine::Color startInColor = Engine::Color::White();
    Engine::Color endOutColor = Engine::Color::White();

    // The target's colour at wake with alpha 1: where the in-animation ends.
    const Engine::Color& DefaultElementColor() const { return defaultElementColor; }

    // These throw Engine::NullReferenceException when the object has no ITarget component.
    void AnimateIn(float duration, std::function<void()> onCompleted) override;
    void AnimateOut(float duration, std::function<void()> onCompleted) override;
    void SetBeginStateImmediate(bool isNeedHardSaveBeginState) override;

protected:
    // Finds the target and reads its colour; throws Engine::NullReferenceException (logged
    // by the engine) when there is none.
    void Awake() override;

private:
    Tween::ITarget* FadedObject() const;

    Engine::Ref<Engine::Object> fadedObjectLife;
    Tween::ITarget* fadedObject = nullptr;
    Engine::Color defaultElementColor = Engine::Color::White();
};
