// A button grouped with its sprite and with the sprites and labels on and below its object,
// so that they fade in and out together and the button is off while invisible.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/render/SpriteRenderer.h"
#include "ui/Button.h"

class TextLabel;

// A screen's field record (not a component).
class SpritedButton {
public:
    Button* GetButton() const { return button.Get(); }
    Engine::SpriteRenderer* ButtonSprite() const { return buttonSprite.Get(); }
    // Every sprite (every label) on the button's object and below it, inactive ones included,
    // looked up on first use and kept: children added later are not faded.
    const std::vector<Engine::Ref<Engine::SpriteRenderer>>& ChildrenSprites();
    const std::vector<Engine::Ref<TextLabel>>& ChildrenTexts();

    // After `delay` fades the button sprite to `newColor` over `time`, eased by
    // `changingCurve`: the button's object comes on right after the delay when the new
    // opacity is above 0 and goes off at the end when it is about 0, then `callback` (may
    // be empty) runs. With `isNeedChangeFadeInChildrens` the children fade to the same
    // opacity in the same way, each keeping its own colour.
    void ChangeButtonColorInTime(const Engine::Color& newColor, float time, const Engine::AnimationCurve& changingCurve,
                                 bool isNeedChangeFadeInChildrens, std::function<void()> callback, float delay);
    // Stops every fade running on the button's sprite and on its children's sprites and
    // labels, waiting ones included; each keeps the colour it has reached.
    void StopFades();
    // Stops the fades and sets the colour at once, by the fades' rule: the button's sprite
    // takes the whole colour, its children's sprites and labels only the opacity.
    void SetButtonColorNow(const Engine::Color& color);

    // Editor values.
    Engine::Ref<Button> button;
    Engine::Ref<Engine::SpriteRenderer> buttonSprite;

private:
    std::vector<Engine::Ref<Engine::SpriteRenderer>> childrenSprites;
    std::vector<Engine::Ref<TextLabel>> childrenTexts;
    bool _spritesFound = false;
    bool _textsFound = false;
};
