// An expandable button: a press of the main button opens a panel of sub-buttons with a
// scale, resize and fade animation, the next press closes it. Touch input is off while the
// panel moves.
#pragma once

#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Transform.h"
#include "framework/core/SceneComponentWrapper.h"
#include "ui/SpritedButton.h"

class ScaleButton;
class SphereSettings;
struct EventArgs;

// One sub-button of the panel and the sprite shown in its place while the panel is closed.
struct Subbutton {
    SpritedButton spritedButton;
    Engine::Ref<Engine::SpriteRenderer> placeholderSprite;
};

// The expandable button.
class ButtonWithSubbuttons : public Cairn::SceneComponentWrapper {
public:
    static constexpr float BUTTONS_Z_OFFSET = 3.0f;
    // The sub-buttons' opacity in the open panel (the placeholders' in the closed one).
    static constexpr float OPEN_ALPHA = 0.27f;

    // Raised when the panel starts to open.
    Engine::Event<>& OnPressed() { return _onPressed; }
    bool IsShowed() const { return isShowed; }

    // Fades the sub-buttons, placeholders and other sprites to `opacityTo` over `time`; a
    // negative time sets them at once first. The sub-buttons of a closed panel stay at 0.
    void AnimateFade(float opacityTo, float time);
    // Locks touch input for the scale animation to `scale`, resizes the background to
    // `dimensions` and fades the sub-buttons to `alpha` (the placeholders to 0.27 - alpha).
    void PlayAnimation(float alpha, const Engine::Vector3& scale, const Engine::Vector2& dimensions);

    SphereSettings* CachedSphereSettings();

    // Editor values.
    std::vector<Subbutton> subButtons;
    Engine::Ref<ScaleButton> button;
    Engine::Vector3 startScale;
    Engine::Vector3 endScale;
    Engine::Ref<Engine::Transform> scaleTransform;
    float buttonAvailabilityTime = 0.0f;
    Engine::Ref<Engine::Transform> buttonsTransform;
    std::vector<Engine::Ref<Engine::SpriteRenderer>> otherSprites;
    Engine::Ref<Engine::SpriteRenderer> backgroundSprite;
    Engine::Vector3 startDimensions;
    Engine::Vector3 endDimensions;
    Engine::AnimationCurve scaleAnimationCurve;
    Engine::AnimationCurve dimensionsAnimationCurve;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    void OnButtonPressed(Button* sender, const EventArgs& args);

    Engine::Event<> _onPressed;
    bool isShowed = false;
    SphereSettings* cachedSphereSettings = nullptr;
};
