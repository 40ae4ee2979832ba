// The waiting screen: the modal overlay of the scene "Waiting" that covers the game while a
// long operation runs. A logo and its frame fly in over a dimmed screen, dots turn under a
// "please wait" line, and the line can be replaced by a final message that the player closes
// with a tap. At most one waiting screen is up at a time, on the dialog camera.
//
// Entries: WaitingScreen::Show() and WaitingScreen::Hide(); WaitingScreen::AlertAndHide(message,
// callback) ends the wait with a message (kept for the next waiting screen when none is in).
// RegisterScene registers the scene.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Object.h"
#include "framework/scenes/ISelfAnimatible.h"
#include "framework/scenes/SceneNameAttribute.h"
#include "framework/scenes/WaitScreen.h"

class Button;
class ButtonWaiter;
class TextLabel;
namespace Engine {
class SpriteRenderer;
}

// The root of the scene "Waiting".
class WaitingScreen : public Cairn::WaitScreen, public Cairn::ISelfAnimatible {
public:
    static constexpr const char* SCENE_NAME = "Waiting";
    static constexpr const char* TEXT_KEY = "Waiting.PleaseWait";
    static Cairn::SceneNameAttribute GetSceneNameAttribute() { return Cairn::SceneNameAttribute(SCENE_NAME); }

    // Registers the scene "Waiting" (built by code). Called at start-up.
    static void RegisterScene();

    // Opens the waiting screen, coming in and going out by its own animations; nothing happens
    // while one is already up.
    static void Show();
    // Asks the waiting screen to close; it does once its scene is open.
    static void Hide();
    // Ends the wait with `message`: the waiting screen that is in shows it at once (the cache is
    // cleared); with none in, the message and callback are kept (replacing any kept before) for
    // the next waiting screen, which shows them as it comes in. After the message a tap closes
    // the screen (Hide), then runs `callback` when it is set.
    static void AlertAndHide(const std::string& message, std::function<void()> callback);
    // The waiting screen that is in and not yet going out, or null.
    static WaitingScreen* Active();

    // Makes the screen closable by tap with `callback`, hides the dots and swaps the text for
    // `message` (a fade out and in of 0.3 s each).
    void SetText(const std::string& message, std::function<void()> callback);
    bool CanCloseByTap() const { return _canCloseByTap; }

    void AnimateIn(std::function<void()> onCompleted) override;
    void AnimateOut(std::function<void()> onCompleted) override;

    // Scene references.
    Engine::Ref<Engine::SpriteRenderer> _logoIcon;
    Engine::Ref<Engine::SpriteRenderer> _logoTitle;
    Engine::Ref<Engine::SpriteRenderer> _frame;
    Engine::Ref<ButtonWaiter> _waiter;
    Engine::Ref<Button> _closeButton;
    Engine::Ref<TextLabel> _text;

protected:
    // The wait screen's set-up, the canvas on the dialog camera and the tap handler.
    void Start() override;
    void OnDestroy() override;

private:
    void OnCloseTapped();
    void SetWaiterVisible(bool visible);

    bool _canCloseByTap = false;
    std::function<void()> _callback;
};
