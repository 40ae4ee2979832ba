// A dialog request: the dialog scene's name, its in and out transitions, the result handler
// and the result, and whether it was cancelled. DialogIntention<> is the request the dialog
// manager keeps; DialogIntention<TIn, TOut> builds one with transitions of those kinds and
// the game's default dialog sounds.
#pragma once

#include <any>
#include <memory>
#include <optional>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "framework/scenes/SceneTransition.h"

namespace Cairn {

class Dialog;

// Called once a dialog has closed (the dialog is null for a request dropped before it
// opened), with the result.
using DialogHandler = Engine::Delegate<void(Dialog*, const std::string&)>;

template <class TIn = void, class TOut = void>
class DialogIntention;

// The request itself, whatever its transition kinds.
template <>
class DialogIntention<void, void> {
public:
    // How a cancelled request ends.
    enum class Cancel { No = 0, Silent = 1, CancelAndResult = 2 };

    DialogIntention() = default;
    virtual ~DialogIntention() = default;
    DialogIntention(const DialogIntention&) = delete;
    DialogIntention& operator=(const DialogIntention&) = delete;

    // Cancels the request: its handler still runs when `invokeResult`, else never.
    void CancelDialog(bool invokeResult = true);

    // The dialog scene's asset name; also the key DialogManager::CloseAll matches.
    std::string Name;
    // Opens (and re-shows) the dialog.
    std::shared_ptr<SceneTransition> InTransition;
    // Closes (and hides) the dialog.
    std::shared_ptr<SceneTransition> OutTransition;
    // Handed to the handler; a dialog sets it when it closes.
    std::string Result = "CANCELED";
    DialogHandler ResultHandler;
    // The loaded dialog root, once its scene has loaded (none when it has no Dialog root).
    Engine::Ref<Cairn::Dialog> Dialog;
    Cancel Cancelation = Cancel::No;

protected:
    // The start sound of a transition: with no path, a random default dialog clip (open or
    // close) when there are any; no sound for an empty path; else the clip at the path.
    static Engine::AudioClip* ChooseSfx(const std::optional<std::string>& path, bool opening);
    // Calls OnShown on the Dialog root of `scene`, if it has one.
    static void NotifyShown(Engine::Scene scene);
};

// A request opened with a TIn and closed with a TOut (transition classes with a constructor
// without arguments).
template <class TIn, class TOut>
class DialogIntention : public DialogIntention<> {
public:
    // `inSfx` and `outSfx`: none takes the game's default dialog sounds, "" no sound, else
    // a resource path. `onOpened` runs each time the dialog has come in (again), `onClose`
    // each time it has gone out (hidden or closed).
    explicit DialogIntention(std::string dialog, std::any inData = {}, DialogHandler result = {},
                             std::string defaultResult = "CANCELED", SceneLoadedHandler onOpened = {},
                             SceneLoadedHandler onClose = {}, std::optional<std::string> inSfx = std::nullopt,
                             std::optional<std::string> outSfx = std::nullopt) {
        Name = dialog;
        Result = std::move(defaultResult);

        auto in = std::make_shared<TIn>();
        in->SceneName = dialog;
        in->Data = std::move(inData);
        in->Sfx = ChooseSfx(inSfx, true);
        in->Completed += onOpened;
        in->Completed += SceneLoadedHandler(&DialogIntention<>::NotifyShown);
        InTransition = std::move(in);

        auto out = std::make_shared<TOut>();
        out->SceneName = dialog;
        out->Sfx = ChooseSfx(outSfx, false);
        out->Completed += onClose;
        OutTransition = std::move(out);

        ResultHandler = std::move(result);
    }
};

} // namespace Cairn
