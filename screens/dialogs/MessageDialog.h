// The message dialog: the dialog scene "MessageDialog", a short text (optionally with a
// picture) that drops in from above. A plain message closes itself after goingOutTime; a
// message opened with a result handler is a question and waits for one of its two buttons.
#pragma once

#include <any>
#include <functional>
#include <string>

#include "engine/core/Object.h"
#include "framework/dialogs/Dialog.h"
#include "framework/dialogs/DialogIntention.h"
#include "framework/scenes/ISelfAnimatible.h"

class Button;
class TextLabel;
namespace Engine {
class GameObject;
class RectTransform;
} // namespace Engine

// The root of the dialog scene "MessageDialog".
class MessageDialog : public Cairn::Dialog, public Cairn::ISelfAnimatible {
public:
    static constexpr const char* SCENE_NAME = "MessageDialog";

    // The dialog's input.
    struct Data {
        // Already in the player's language.
        std::string message;
        bool isShowImage = false;
    };

    // Opens the dialog at once, unless a message opened here is still up (then the message
    // is dropped and the handler never runs). With a handler the message is a question:
    // its buttons close it with "POSITIVE" or "NEGATIVE"; the back key gives "CANCELED".
    static void Show(const std::string& message, bool isShowImage, Cairn::DialogHandler handler = {});
    // Queues the dialog behind the dialogs in front of it, whatever is showing.
    static void Enqueue(const std::string& message, bool isShowImage, Cairn::DialogHandler handler = {});
    // A message opened with Show is up: set by Show, cleared when that dialog closes or goes.
    static bool IsMessageShowing();

    // Registers the scene "MessageDialog" (built by code). Called at start-up.
    static void RegisterScene();

    // Whether this dialog waits for an answer instead of closing itself.
    bool IsQuestion() const { return isQuestion; }
    const Data& DialogData() const { return data; }

    void OnLoaded(const std::any& record) override;
    void AnimateIn(std::function<void()> onCompleted) override;
    void AnimateOut(std::function<void()> onCompleted) override;
    void Close(const std::string& result) override;
    using Cairn::Dialog::Close;

    // Scene references.
    Engine::Ref<Engine::RectTransform> frame;
    Engine::Ref<TextLabel> message;
    Engine::Ref<Engine::GameObject> messageImage;
    Engine::Ref<Engine::RectTransform> dialogPositionTransform;
    // The question's buttons, and the object holding them.
    Engine::Ref<Engine::GameObject> buttons;
    Engine::Ref<Button> positiveButton;
    Engine::Ref<Button> negativeButton;
    // Seconds of game time a plain message stays.
    float goingOutTime = 2.0f;

protected:
    void OnDestroy() override;

private:
    static void Open(const std::string& message, bool isShowImage, Cairn::DialogHandler handler, bool queue);
    // Clears the showing flag when this dialog is the one Show opened.
    void ReleaseShowing();

    Data data;
    bool isQuestion = false;
};
