// The permission dialog: the dialog scene "PermissionDialog", which explains that a
// permission is missing and offers to open the app's page of the system settings.
#pragma once

#include <any>
#include <functional>
#include <string>

#include "engine/core/Object.h"
#include "framework/dialogs/Dialog.h"
#include "framework/dialogs/DialogIntention.h"
#include "framework/scenes/ISelfAnimatible.h"

class Button;
class Localized;
namespace Engine {
class RectTransform;
}

// The root of the dialog scene "PermissionDialog"; its data is the localisation key of the
// explanation.
class PermissionDialog : public Cairn::Dialog, public Cairn::ISelfAnimatible {
public:
    static constexpr const char* SCENE_NAME = "PermissionDialog";
    // The explanation the scene shows when it is given no key.
    static constexpr const char* DEFAULT_TEXT_KEY = "Permission.Text";

    // Opens the dialog with the default handler: "POSITIVE" opens the app's page of the
    // system settings, any other result does nothing.
    static void Show(const std::string& textKey);
    // Opens the dialog at once with the key as data.
    static void Show(const std::string& textKey, Cairn::DialogHandler handler);
    // The default handler's answer to a result.
    static void OpenSettingsOnPositive(Cairn::Dialog* dialog, const std::string& result);

    // Registers the scene "PermissionDialog" (built by code). Called at start-up.
    static void RegisterScene();

    void OnLoaded(const std::any& record) override;
    void AnimateIn(std::function<void()> onCompleted) override;
    void AnimateOut(std::function<void()> onCompleted) override;

    // Scene references.
    Engine::Ref<Localized> _text;
    Engine::Ref<Engine::RectTransform> _frame;
    Engine::Ref<Button> _okButton;
    Engine::Ref<Button> _cancelButton;
    // The explanation's key of the scene, kept when the dialog is given none.
    std::string sceneTextKey = DEFAULT_TEXT_KEY;

protected:
    void Start() override;
    void OnDestroy() override;
};
