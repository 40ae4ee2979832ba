// The top bar shown over every screen: the root of the scene "Universal", the canvas on
// which the game's short popup messages appear and the gems button into which flying gems
// go. This bar holds the canvas, the gems button and its count; the settings button and the
// per-scene hiding rules join the same class.
#pragma once

#include <functional>

#include "engine/core/Object.h"
#include "engine/math/Vector3.h"
#include "engine/scene/RectTransform.h"
#include "framework/scenes/ISelfAnimatible.h"
#include "framework/scenes/SceneScreen.h"
#include "ui/PopupMessage.h"

class TextLabel;

// The root of the scene "Universal"; one for the whole run.
class UniversalScreen : public Cairn::SceneScreen, public Cairn::ISelfAnimatible {
public:
    static constexpr const char* SCENE_NAME = "Universal";

    // Shows a popup message with the record's text (already localised) on the bar's root
    // canvas and returns it; null while another popup message shows, or before the bar has
    // loaded. Nothing is queued.
    static PopupMessage* ShowPopupMessage(const PopupMessage::Data& data);
    // Flies `spawnCount` gems from `startPosition` (world space) to the gems button.
    // `onFirstCollide` runs once when the first gem arrives, `onFinish` once when the last
    // has; either may be empty. Without a loaded bar both run at once.
    static void SpawnGems(int spawnCount, Engine::Vector3 startPosition, std::function<void()> onFirstCollide,
                          std::function<void()> onFinish);
    // The loaded bar, or null.
    static UniversalScreen* Current();

    // Registers the scene "Universal" (built by code) and the bar as the popup messages'
    // shower (PopupMessage::SetShower). Called at start-up.
    static void RegisterScene();

    void OnLoaded(const std::any& data) override;
    // The bar is there at once: both animations end inside the call.
    void AnimateIn(std::function<void()> onCompleted) override {
        if (onCompleted) onCompleted();
    }
    void AnimateOut(std::function<void()> onCompleted) override {
        if (onCompleted) onCompleted();
    }

    // Scene references.
    Engine::Ref<Engine::RectTransform> rootCanvas;
    Engine::Ref<Engine::RectTransform> gemsButton;
    Engine::Ref<TextLabel> gemsLabel;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnGemsCountUpdate(int value);
};
