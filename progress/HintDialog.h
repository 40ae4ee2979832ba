// The hint dialog: the dialog scene "HintDialog" the match screen opens when the player asks
// for a hint and has none free or in stock. It offers one hint for gems or for a rewarded
// video; it does not apply the hint itself but raises HintDialog::OnHintUse with how the
// hint was obtained, and closes with its success result.
#pragma once

#include <any>
#include <functional>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "framework/dialogs/Dialog.h"
#include "framework/scenes/ISelfAnimatible.h"

class Button;
class PopupMessage;
class TextLabel;
namespace Engine {
class RectTransform;
class GameObject;
} // namespace Engine

// The root of the dialog scene "HintDialog".
class HintDialog : public Cairn::Dialog, public Cairn::ISelfAnimatible {
public:
    static constexpr const char* SCENE_NAME = "HintDialog";
    // The confirmation types OnHintUse carries.
    static constexpr const char* USE_GEMS = "gems";
    static constexpr const char* USE_VIDEO = "video";

    // The dialog's input.
    struct Data {
        std::string ArtworkName;
    };
    // The dialog's own results.
    struct HintDialogResult {
        static constexpr const char* CLOSE = "close";
        static constexpr const char* SUCCESS = "success";
    };

    // Raised with "gems" (after paying the price in gems) or "video" (after a rewarded
    // video); either way the dialog has added the hint to the stock first, and the listener
    // takes it from there.
    static Engine::Event<std::string>& OnHintUse();

    // Registers the scene "HintDialog" (built by code). Called at start-up.
    static void RegisterScene();

    // Raises OnHintUse with the type, then closes with "success".
    void UseHint(const std::string& confirmationType);
    // With enough gems: pays the price, adds a hint to the stock and uses it as "gems";
    // otherwise nothing (the dialog stays open).
    void TryBuyForGems();
    // The video button: a rewarded video for a hint; Success adds a hint to the stock and uses
    // it as "video", no internet or no video shows a popup message, any other answer does
    // nothing.
    void VideoButton_OnPressed();
    // Shows the key's localised text as a popup message unless the last one still shows.
    void ShowPopupMessage(const std::string& key, bool isShowImage);
    // The dialog's close, with a light vibration; "close" also sends "help_refuse".
    void Close(const std::string& result) override;

    void OnLoaded(const std::any& data) override;
    void AnimateIn(std::function<void()> onCompleted) override;
    void AnimateOut(std::function<void()> onCompleted) override;

    const Data& DialogData() const { return data; }

    // Scene references.
    Engine::Ref<Engine::RectTransform> frame;
    Engine::Ref<Button> closeButton;
    Engine::Ref<Button> videoButton;
    Engine::Ref<Button> gemsButton;
    Engine::Ref<Engine::GameObject> videoButtonGO;
    Engine::Ref<Engine::GameObject> gemsButtonGO;
    Engine::Ref<TextLabel> gemsPriceLabel;
    // Localisation key of the gems button's text, with {0} for the price.
    std::string gemsButtonTextKey = "Hint.BuyForGems";

protected:
    void OnDestroy() override;

private:
    void InsertIntoLocalizedTextLabelValue(TextLabel* label, const std::string& key, const std::string& value);

    Data data;
    Engine::Ref<PopupMessage> popupMessage;
    bool _closeHandled = false;
};
