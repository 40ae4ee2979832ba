/*
 * Builds the permission dialog's scene in code and carries its data from Show to the result
 * handler. Show wraps the text key and the handler in an intention for the DialogManager, and
 * OnLoaded later turns that key into the explanation on the label. The two buttons, bound in Start
 * and unbound in OnDestroy, close the dialog with a result; under the default handler a positive
 * one leads to the application settings. The scene is opened by name, so RegisterScene has to run
 * before the first Show.
 */
#include "screens/dialogs/PermissionDialog.h"

#include <memory>
#include <stdexcept>
#include <utility>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneManager.h"
#include "framework/core/Game.h"
#include "framework/dialogs/DialogManager.h"
#include "framework/host/CairnFoundation.h"
#include "framework/scenes/SelfAnimatibleInTransition.h"
#include "framework/scenes/SelfAnimatibleOutTransition.h"
#include "platform/vibration/QKVibrationManager.h"
#include "screens/dialogs/DialogParts.h"
#include "ui/Button.h"
#include "ui/Localized.h"
#include "ui/PopupManager.h"
#include "ui/TextLabel.h"

namespace {

using PermissionIntention = Cairn::DialogIntention<Cairn::SelfAnimatibleInTransition, Cairn::SelfAnimatibleOutTransition>;

constexpr const char* OK_KEY = "Permission.Settings";
constexpr const char* CANCEL_KEY = "Permission.Cancel";
const Engine::Vector2 FRAME_SIZE(900.0f, 640.0f);
const Engine::Vector2 BUTTON_SIZE(360.0f, 130.0f);

void BuildPermissionDialogScene(Engine::Scene) {
    Engine::GameObject* root = DialogParts::CreateRoot(PermissionDialog::SCENE_NAME);
    auto* dialog = root->AddComponent<PermissionDialog>();
    dialog->Reset();

    Engine::RectTransform* frame = DialogParts::AddFrame(root->GetTransform(), FRAME_SIZE);
    dialog->_frame = frame;
    // The label starts without text because OnLoaded gives its Localized component the key. The
    // width limit of 900 - 100 = 800 makes long explanations stay narrower than the frame.
    TextLabel* label = DialogParts::AddLabel(frame, "Text", 90.0f, 44, "");
    label->SetMaxWidth(static_cast<int>(FRAME_SIZE.x) - 100);
    auto* text = label->GetGameObject()->AddComponent<Localized>();
    text->_label = label;
    dialog->_text = text;
    // The two button positions lie 420 apart; at a width of 360 each, that leaves a gap of 60
    // between them.
    dialog->_okButton = DialogParts::AddButton(frame, "OkButton", Engine::Vector2(-210.0f, -190.0f), BUTTON_SIZE,
                                               DialogParts::LocalizedText(OK_KEY));
    dialog->_cancelButton = DialogParts::AddButton(frame, "CancelButton", Engine::Vector2(210.0f, -190.0f), BUTTON_SIZE,
                                                   DialogParts::LocalizedText(CANCEL_KEY));
}

} // namespace

void PermissionDialog::RegisterScene() { Engine::SceneManager::RegisterScene(SCENE_NAME, BuildPermissionDialogScene); }

void PermissionDialog::OpenSettingsOnPositive(Cairn::Dialog*, const std::string& result) {
    if (result != RES_POSITIVE) return;
    try {
        Cairn::CairnFoundation::Instance()->ShowApplicationSettings();
    } catch (const std::logic_error& error) {
        // Without the native part there is no settings page to open.
        Engine::Debug::LogException(error);
    }
}

void PermissionDialog::Show(const std::string& textKey) {
    Show(textKey, Cairn::DialogHandler([](Cairn::Dialog* dialog, const std::string& result) {
        OpenSettingsOnPositive(dialog, result);
    }));
}

// The key travels in the std::any as a std::string, the exact type OnLoaded casts to. Without a
// DialogManager nothing opens and the handler is dropped without being run.
void PermissionDialog::Show(const std::string& textKey, Cairn::DialogHandler handler) {
    Cairn::DialogManager* dialogs = Cairn::DialogManager::Instance();
    if (!dialogs) return;
    dialogs->OpenDialog(std::make_shared<PermissionIntention>(SCENE_NAME, std::any(textKey), std::move(handler),
                                                              Cairn::Dialog::RES_CANCELED));
}

void PermissionDialog::Start() {
    Dialog::Start();
    // The lambdas capture the raw this, so OnDestroy must take them off the buttons again, with
    // the same owner pointer as here.
    DialogParts::Bind(_okButton.Get(), this, [this] {
        Close(RES_POSITIVE);
        QKVibrationManager::PlayVibration(VibrationType::ImpactMedium);
    });
    DialogParts::Bind(_cancelButton.Get(), this, [this] {
        Close(RES_NEGATIVE);
        QKVibrationManager::PlayVibration(VibrationType::ImpactMedium);
    });
}

void PermissionDialog::OnDestroy() {
    DialogParts::Unbind(_okButton.Get(), this);
    DialogParts::Unbind(_cancelButton.Get(), this);
    Dialog::OnDestroy();
}

void PermissionDialog::OnLoaded(const std::any& record) {
    Dialog::OnLoaded(record);
    // The pointer form of any_cast gives null instead of throwing when the record is empty or
    // holds another type. A missing or empty key falls back to sceneTextKey, which is
    // "Permission.Text" unless the scene sets another.
    const std::string* key = std::any_cast<std::string>(&record);
    if (Localized* text = _text.Get()) text->SetLocalizationKey(key && !key->empty() ? *key : sceneTextKey);
}

void PermissionDialog::AnimateIn(std::function<void()> onCompleted) {
    if (Game* game = Game::Instance()) game->SetActiveTouch(true);
    PopupManager::ShowFrame(_frame.Get(), std::move(onCompleted));
}

void PermissionDialog::AnimateOut(std::function<void()> onCompleted) {
    PopupManager::HideFrame(_frame.Get(), std::move(onCompleted));
}
