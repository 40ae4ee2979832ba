// The root of a dialog scene: renders through the dialog camera, in front of the screens,
// and closes itself with a result string that the dialog manager hands to the request's
// result handler.
#pragma once

#include <any>
#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "framework/dialogs/DialogIntention.h"
#include "framework/scenes/RootObject.h"

namespace Cairn {

// A dialog root, opened and closed through the dialog manager.
class Dialog : public RootObject {
public:
    static constexpr const char* RES_POSITIVE = "POSITIVE";
    static constexpr const char* RES_NEGATIVE = "NEGATIVE";
    static constexpr const char* RES_CANCELED = "CANCELED";

    // Raised when a dialog starts closing through its out transition.
    static Engine::Event<Dialog*>& OnHideDialog();

    // Closes with the request's current result, at most once per dialog.
    void Close();
    // Sets the result and starts the closing: through the out transition (raising
    // OnHideDialog), else at once through an immediate transition. Once the closing has
    // started, later calls only change the result. Without a request nothing else happens.
    // Throws Engine::NullReferenceException when the request has neither transition.
    virtual void Close(const std::string& result);

    // Points the out transition at this dialog's numbered scene and binds it to this root.
    // Subclasses that take their data here call this first.
    void OnLoaded(const std::any& data) override;
    // Closes with the current result.
    void BackButtonPressed() override { Close(); }
    // The in transition has finished (again, after a re-show).
    virtual void OnShown() {}
    // The out transition has finished; runs before the result handler and the unload.
    virtual void OnBeforeDestroy() {}

    // The request that opened this dialog; set when its scene has loaded.
    std::shared_ptr<DialogIntention<>> Intention;

protected:
    // Puts the canvas on Game's dialog camera at Game::DialogsDepthShift.
    void Start() override;

    bool _isClosing = false;

private:
    bool _closeStarted = false;
};

} // namespace Cairn
