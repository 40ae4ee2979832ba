// The rate-us dialog: the dialog scene "RateUsDialog", which asks the player to rate the
// game in the app store. Rating sends "rateus_click", marks the game rated and opens the
// store page; every close of the dialog plays a light haptic.
#pragma once

#include <any>
#include <functional>
#include <string>

#include "engine/core/Object.h"
#include "framework/dialogs/Dialog.h"
#include "framework/dialogs/DialogIntention.h"
#include "framework/scenes/ISelfAnimatible.h"

class Button;
namespace Engine {
class RectTransform;
}

// The root of the dialog scene "RateUsDialog".
class RateUsDialog : public Cairn::Dialog, public Cairn::ISelfAnimatible {
public:
    static constexpr const char* SCENE_NAME = "RateUsDialog";

    // The dialog's input.
    class Data {
    public:
        // The analytics placement: "popup" or "settings".
        std::string placement;
    };
    // The dialog's own results.
    struct RateUsDialogResult {
        static constexpr const char* RATED = "rated";
        static constexpr const char* CLOSE = "close";
    };

    // The store page of the game; a setting, replaced for other stores or in tests.
    static const std::string& URLRate();
    static void SetURLRate(std::string url);

    // Opens the dialog at once with the record as data.
    static void Show(const Data& data, Cairn::DialogHandler handler = {});
    // Sends "rateus_click" for the record's placement, marks the game rated and, when asked,
    // opens the store page.
    static void RateGame(const Data& data, bool needOpenURL);

    // Registers the scene "RateUsDialog" (built by code). Called at start-up.
    static void RegisterScene();

    // The rate button: without internet a popup message and the dialog stays; else the
    // rating, then a close with "rated".
    void RateButton_OnPressed();
    // The dialog's close, with a light haptic once per dialog.
    void Close(const std::string& result) override;
    using Cairn::Dialog::Close;

    void OnLoaded(const std::any& record) override;
    void AnimateIn(std::function<void()> onCompleted) override;
    void AnimateOut(std::function<void()> onCompleted) override;

    const Data& LocalData() const { return localData; }

    // Scene references.
    Engine::Ref<Button> _closeButton;
    Engine::Ref<Button> _rateButton;
    Engine::Ref<Engine::RectTransform> _frame;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    Data localData;
    bool _closeVibrated = false;
};
