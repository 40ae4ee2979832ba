/*
 * Offers to like or follow a social page for an artwork and reports the outcome as the dialog's
 * result. Show passes the artwork pointer as the record; OnLoaded derives the subscribe type from
 * it and shows the matching text. The social button then either gives up with a negative close, or
 * hands type and page to the SubscribeManager and leaves the dialog open until the callback closes
 * it.
 */
#include "screens/dialogs/SocialDialog.h"

#include <memory>
#include <utility>

#include "artworks/catalogue/ArtworkData.h"
#include "engine/app/Application.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneManager.h"
#include "framework/core/Game.h"
#include "framework/dialogs/DialogManager.h"
#include "framework/scenes/SelfAnimatibleInTransition.h"
#include "framework/scenes/SelfAnimatibleOutTransition.h"
#include "platform/vibration/QKVibrationManager.h"
#include "screens/dialogs/DialogParts.h"
#include "screens/dialogs/MessageDialog.h"
#include "ui/Button.h"
#include "ui/PopupManager.h"
#include "ui/TextLabel.h"

namespace {

using SocialIntention = Cairn::DialogIntention<Cairn::SelfAnimatibleInTransition, Cairn::SelfAnimatibleOutTransition>;

constexpr const char* LIKE_KEY = "Social.Like";
constexpr const char* SUBSCRIBE_KEY = "Social.Subscribe";
constexpr const char* OPEN_KEY = "Social.Open";
constexpr const char* CLOSE_KEY = "Social.Close";
constexpr const char* NO_INTERNET_KEY = "Common.NoInternetConnection";
const Engine::Vector2 FRAME_SIZE(900.0f, 640.0f);
const Engine::Vector2 BUTTON_SIZE(700.0f, 140.0f);

void BuildSocialDialogScene(Engine::Scene) {
    Engine::GameObject* root = DialogParts::CreateRoot(SocialDialog::SCENE_NAME);
    auto* dialog = root->AddComponent<SocialDialog>();
    dialog->Reset();

    Engine::RectTransform* frame = DialogParts::AddFrame(root->GetTransform(), FRAME_SIZE);
    dialog->_frame = frame;
    // Both texts sit at the same height of 160 because they are alternatives: OnLoaded switches
    // one group on and the other off.
    TextLabel* like = DialogParts::AddLabel(frame, "LikeText", 160.0f, 50, DialogParts::LocalizedText(LIKE_KEY));
    dialog->likeElements.emplace_back(like->GetGameObject());
    TextLabel* follow = DialogParts::AddLabel(frame, "SubscribeText", 160.0f, 50, DialogParts::LocalizedText(SUBSCRIBE_KEY));
    dialog->subscribeEvements.emplace_back(follow->GetGameObject());
    dialog->_socialButton = DialogParts::AddButton(frame, "SocialButton", Engine::Vector2(0.0f, -20.0f), BUTTON_SIZE,
                                                   DialogParts::LocalizedText(OPEN_KEY));
    dialog->_closeButton = DialogParts::AddButton(frame, "CloseButton", Engine::Vector2(0.0f, -200.0f), BUTTON_SIZE,
                                                  DialogParts::LocalizedText(CLOSE_KEY));
}

// References that no longer resolve to an object are skipped.
void SetAllActive(const std::vector<Engine::Ref<Engine::GameObject>>& objects, bool active) {
    for (const Engine::Ref<Engine::GameObject>& object : objects)
        if (Engine::GameObject* live = object.Get()) live->SetActive(active);
}

} // namespace

void SocialDialog::RegisterScene() { Engine::SceneManager::RegisterScene(SCENE_NAME, BuildSocialDialogScene); }

// The std::any holds the pointer, not a copy of the artwork, so the artwork has to outlive the
// dialog. Its type must remain exactly ArtworkData*, since OnLoaded casts to that and std::any
// converts nothing, not even to a const pointer.
void SocialDialog::Show(ArtworkData* artwork, Cairn::DialogHandler handler) {
    Cairn::DialogManager* dialogs = Cairn::DialogManager::Instance();
    if (!dialogs) return;
    dialogs->OpenDialog(
        std::make_shared<SocialIntention>(SCENE_NAME, std::any(artwork), std::move(handler), Cairn::Dialog::RES_CANCELED));
}

void SocialDialog::Start() {
    Dialog::Start();
    DialogParts::Bind(_closeButton.Get(), this, [this] {
        QKVibrationManager::PlayVibration(VibrationType::ImpactMedium);
        Close(RES_NEGATIVE);
    });
    DialogParts::Bind(_socialButton.Get(), this, [this] { SocialButton_OnPressed(); });
}

void SocialDialog::OnDestroy() {
    DialogParts::Unbind(_closeButton.Get(), this);
    DialogParts::Unbind(_socialButton.Get(), this);
    Dialog::OnDestroy();
}

void SocialDialog::OnLoaded(const std::any& record) {
    Dialog::OnLoaded(record);
    // An empty record keeps the current artwork, while a record of another type clears it. A null
    // artwork passed to Show still counts as a value and ends up as null here.
    if (record.has_value()) {
        ArtworkData* const* given = std::any_cast<ArtworkData*>(&record);
        currentData = given ? *given : nullptr;
    }
    // With no artwork, or one of any other type, subscribeType keeps its earlier value, which is
    // Subscribe on a new dialog. A Like artwork turns the like text on and the subscribe text off.
    if (currentData) {
        if (currentData->Type() == ArtworkType::Subscribe) subscribeType = SubscribeType::Subscribe;
        else if (currentData->Type() == ArtworkType::Like) subscribeType = SubscribeType::Like;
    }
    SetAllActive(likeElements, subscribeType == SubscribeType::Like);
    SetAllActive(subscribeEvements, subscribeType == SubscribeType::Subscribe);
}

void SocialDialog::SocialButton_OnPressed() {
    QKVibrationManager::PlayVibration(VibrationType::ImpactMedium);
    if (Engine::Application::InternetReachability() == Engine::NetworkReachability::NotReachable) {
        // The message is queued rather than shown at once because this dialog is still in front;
        // it gets its turn after the close below.
        MessageDialog::Enqueue(DialogParts::LocalizedText(NO_INTERNET_KEY), false);
        Close(RES_NEGATIVE);
        return;
    }
    SubscribeManager* subscribe = SubscribeManager::Instance();
    if (!subscribe) {
        Close(RES_NEGATIVE);
        return;
    }
    // The callback holds a Ref instead of the raw this, so an answer that arrives after the dialog
    // is gone finds null and does nothing. Until the answer comes, this path does not close the
    // dialog. Without an artwork the page address passed on is empty.
    const Engine::Ref<SocialDialog> self(this);
    subscribe->Subscribe(subscribeType, currentData ? currentData->openURL : std::string(),
                         [self](bool success, const SubscribeLink&) {
                             if (SocialDialog* dialog = self.Get()) dialog->Close(success ? RES_POSITIVE : RES_NEGATIVE);
                         });
}

void SocialDialog::AnimateIn(std::function<void()> onCompleted) {
    if (Game* game = Game::Instance()) game->SetActiveTouch(true);
    PopupManager::ShowFrame(_frame.Get(), std::move(onCompleted));
}

void SocialDialog::AnimateOut(std::function<void()> onCompleted) {
    // onCompleted is passed on to PopupManager with the frame and is not called here.
    PopupManager::HideFrame(_frame.Get(), std::move(onCompleted));
}
