/*
 * Shows a message in a dialog, either as a notice that closes itself after a time or as a question
 * with two buttons. Show and Enqueue both pack the text into a request in Open, and OnLoaded
 * unpacks it once the scene is there; whether the request has a result handler decides between
 * notice and question. A shared record remembers the request Show opened last, so that a further
 * Show is refused while it is up. Close and OnDestroy both release that record, and only for their
 * own request.
 */
#include "screens/dialogs/MessageDialog.h"

#include <memory>
#include <utility>

#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/ServiceState.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneManager.h"
#include "framework/core/Game.h"
#include "framework/dialogs/DialogManager.h"
#include "framework/scenes/SelfAnimatibleInTransition.h"
#include "framework/scenes/SelfAnimatibleOutTransition.h"
#include "framework/time/GameScheduler.h"
#include "platform/vibration/QKVibrationManager.h"
#include "screens/dialogs/DialogParts.h"
#include "ui/Button.h"
#include "ui/PopupManager.h"
#include "ui/TextLabel.h"
#include "ui/WidgetSprites.h"

namespace {

using MessageIntention = Cairn::DialogIntention<Cairn::SelfAnimatibleInTransition, Cairn::SelfAnimatibleOutTransition>;

// The request Show opened last, while its dialog is up.
struct MessageShowing {
    bool isMessageShowing = false;
    // Weak, so that this record does not keep a finished request alive; its expiry is how
    // IsMessageShowing notices a stale flag.
    std::weak_ptr<Cairn::DialogIntention<>> shown;
};
MessageShowing& Showing() { return Engine::ServiceState<MessageShowing>(); }

constexpr const char* YES_KEY = "Message.Yes";
constexpr const char* NO_KEY = "Message.No";
const Engine::Vector2 FRAME_SIZE(900.0f, 560.0f);
const Engine::Vector2 BUTTON_SIZE(360.0f, 130.0f);
const Engine::Vector2 IMAGE_SIZE(120.0f, 120.0f);
constexpr float IMAGE_Y = 160.0f;
constexpr float BUTTONS_Y = -170.0f;

void BuildMessageDialogScene(Engine::Scene) {
    Engine::GameObject* root = DialogParts::CreateRoot(MessageDialog::SCENE_NAME);
    auto* dialog = root->AddComponent<MessageDialog>();
    dialog->Reset();

    // An empty marker at the root's centre that AnimateIn passes as the place to show the frame
    // at. It hangs under the root and not the frame, so it stays put while the frame moves.
    Engine::GameObject* place = Engine::GameObject::CreateUI("DialogPosition");
    place->GetTransform()->SetParent(root->GetTransform(), false);
    dialog->dialogPositionTransform = dynamic_cast<Engine::RectTransform*>(place->GetTransform());

    Engine::RectTransform* frame = DialogParts::AddFrame(root->GetTransform(), FRAME_SIZE);
    dialog->frame = frame;

    Engine::GameObject* image = Engine::GameObject::CreateUI("MessageImage");
    image->GetTransform()->SetParent(frame, false);
    image->GetTransform()->SetLocalPosition(Engine::Vector3(0.0f, IMAGE_Y, 0.0f));
    auto* picture = image->AddComponent<Engine::SpriteRenderer>();
    picture->SetSprite(Ui::WidgetSprite("gem"));
    picture->SetSize(IMAGE_SIZE);
    dialog->messageImage = image;

    // Left empty here; OnLoaded fills in the text.
    dialog->message = DialogParts::AddLabel(frame, "Message", 40.0f, 56, "");

    Engine::GameObject* buttons = Engine::GameObject::CreateUI("Buttons");
    buttons->GetTransform()->SetParent(frame, false);
    buttons->GetTransform()->SetLocalPosition(Engine::Vector3(0.0f, BUTTONS_Y, 0.0f));
    dialog->buttons = buttons;
    // With 360 wide buttons at -210 and 210, the pair covers -390 to -30 and 30 to 390: a gap of
    // 60 between them and 60 to each edge of the 900 wide frame.
    dialog->positiveButton = DialogParts::AddButton(buttons->GetTransform(), "PositiveButton", Engine::Vector2(-210.0f, 0.0f),
                                                    BUTTON_SIZE, DialogParts::LocalizedText(YES_KEY));
    dialog->negativeButton = DialogParts::AddButton(buttons->GetTransform(), "NegativeButton", Engine::Vector2(210.0f, 0.0f),
                                                    BUTTON_SIZE, DialogParts::LocalizedText(NO_KEY));
}

} // namespace

void MessageDialog::RegisterScene() { Engine::SceneManager::RegisterScene(SCENE_NAME, BuildMessageDialogScene); }

bool MessageDialog::IsMessageShowing() {
    MessageShowing& showing = Showing();
    // A request that nothing holds any more has no dialog left to clear the flag.
    if (showing.isMessageShowing && showing.shown.expired()) showing.isMessageShowing = false;
    return showing.isMessageShowing;
}

void MessageDialog::Show(const std::string& message, bool isShowImage, Cairn::DialogHandler handler) {
    // A refused message is dropped together with its handler. Queued messages do not set the flag,
    // so only one opened by Show blocks another.
    if (IsMessageShowing()) return;
    Open(message, isShowImage, std::move(handler), false);
}

void MessageDialog::Enqueue(const std::string& message, bool isShowImage, Cairn::DialogHandler handler) {
    Open(message, isShowImage, std::move(handler), true);
}

void MessageDialog::Open(const std::string& message, bool isShowImage, Cairn::DialogHandler handler, bool queue) {
    Cairn::DialogManager* dialogs = Cairn::DialogManager::Instance();
    if (!dialogs) return;
    auto intention = std::make_shared<MessageIntention>(SCENE_NAME, std::any(Data{message, isShowImage}), std::move(handler),
                                                        Cairn::Dialog::RES_CANCELED);
    if (queue) {
        dialogs->QueueDialog(intention);
        return;
    }
    // Recorded before the dialog is opened, so that any dialog code run by that call already finds
    // the flag and the request in place.
    MessageShowing& showing = Showing();
    showing.isMessageShowing = true;
    showing.shown = intention;
    dialogs->OpenDialog(intention);
}

void MessageDialog::OnLoaded(const std::any& record) {
    Dialog::OnLoaded(record);
    // The pointer form of any_cast gives null instead of throwing when the record is empty or
    // holds another type; `data` then keeps the value it had.
    if (const Data* given = std::any_cast<Data>(&record)) data = *given;
    // A request with a handler wants an answer, so it gets the buttons and stays up; one without
    // is a notice, with the buttons hidden and no press handlers bound.
    isQuestion = Intention && static_cast<bool>(Intention->ResultHandler);
    if (Engine::GameObject* image = messageImage.Get()) image->SetActive(data.isShowImage);
    if (TextLabel* label = message.Get()) label->SetText(data.message);
    if (Engine::GameObject* group = buttons.Get()) group->SetActive(isQuestion);
    if (!isQuestion) return;
    DialogParts::Bind(positiveButton.Get(), this, [this] {
        QKVibrationManager::PlayVibration(VibrationType::ImpactMedium);
        Close(RES_POSITIVE);
    });
    DialogParts::Bind(negativeButton.Get(), this, [this] {
        QKVibrationManager::PlayVibration(VibrationType::ImpactMedium);
        Close(RES_NEGATIVE);
    });
}

void MessageDialog::AnimateIn(std::function<void()> onCompleted) {
    if (Game* game = Game::Instance()) game->SetActiveTouch(true);
    // The in motion may start before the data has arrived: a question is told apart when
    // the time is up.
    if (Scheduler* scheduler = Scheduler::Instance())
        scheduler->CallMethodWithDelay(this, Scheduler::Action([this] {
            if (!isQuestion) Close();
        }), goingOutTime);
    PopupManager* popups = PopupManager::Instance();
    // With no way to play the motion, completion is still reported, so that whoever waits for it
    // can go on.
    if (!popups || !frame || !dialogPositionTransform) {
        if (onCompleted) onCompleted();
        return;
    }
    popups->ShowVertically(frame.Get(), dialogPositionTransform.Get(), std::move(onCompleted));
}

void MessageDialog::AnimateOut(std::function<void()> onCompleted) {
    PopupManager* popups = PopupManager::Instance();
    if (!popups || !frame) {
        if (onCompleted) onCompleted();
        return;
    }
    popups->HideVertically(frame.Get(), std::move(onCompleted));
}

void MessageDialog::Close(const std::string& result) {
    // Released before the base class closes, so that a result handler run from there can call Show
    // again without being refused.
    ReleaseShowing();
    Dialog::Close(result);
}

void MessageDialog::ReleaseShowing() {
    MessageShowing& showing = Showing();
    const std::shared_ptr<Cairn::DialogIntention<>> shown = showing.shown.lock();
    // Clears the record if its request is gone or is this dialog's own. Example: message A closes,
    // Show opens B while A is still leaving, then A is destroyed; `shown` is B, not A's request,
    // so B's flag stays set.
    if (!shown || shown == Intention) {
        showing.isMessageShowing = false;
        showing.shown.reset();
    }
}

void MessageDialog::OnDestroy() {
    // Covers a dialog destroyed without Close; after a normal Close this second call finds nothing
    // of its own left to clear.
    ReleaseShowing();
    // The press handlers capture `this`, so they must come off before the dialog is gone. For a
    // notice none were bound.
    DialogParts::Unbind(positiveButton.Get(), this);
    DialogParts::Unbind(negativeButton.Get(), this);
    if (Scheduler* scheduler = Scheduler::InstanceIfExist()) scheduler->UnscheduleAllMethodForTarget(this);
    Dialog::OnDestroy();
}
