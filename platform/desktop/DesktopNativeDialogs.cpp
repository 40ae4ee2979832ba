/*
 * Turns the framework's alert and toast calls into engine popups, or into an automatic answer when
 * there is no window. For an alert, SpecFor gives the button labels, then either the engine's
 * dialog or the headless policy picks a button, and ResultFor turns that into the number passed to
 * the callback by Answer. Work that must happen on the main thread is posted there, so calls may
 * come from other threads.
 */
#include "platform/desktop/DesktopNativeDialogs.h"

#include <array>
#include <memory>
#include <string>
#include <utility>

#include "engine/core/GuardedCall.h"
#include "engine/core/Log.h"
#include "engine/java/AndroidJavaException.h"
#include "engine/java/AndroidJavaProxy.h"
#include "engine/render/Graphics.h"
#include "engine/runtime/Runtime.h"
#include "platform/desktop/DesktopActivity.h"

namespace QKDesktop {

namespace {

constexpr const char* METHOD_SHOW = "show";
constexpr const char* METHOD_SHOW_TEXT = "showText";
constexpr const char* RESULT_METHOD = "onResult";

// The Java side's button sets and results.
enum ButtonSet { OK = 0, OK_CANCEL = 1, YES_NO = 2, YES_NO_CANCEL = 3 };
enum Result { NONE = 0, OK_OR_YES = 1, NO = 2, CANCEL = 3 };

// A null callback means that the game wants no answer. The call is guarded because it runs from
// the main loop or the dialog's closing, where the Java caller is no longer there to receive an
// exception.
void Answer(const std::shared_ptr<Engine::AndroidJavaProxy>& callback, int result) {
    if (callback)
        Engine::GuardedCall("AlertDialog callback", [&] { callback->Invoke(RESULT_METHOD, {Engine::JavaValue(result)}); });
}

} // namespace

// A role without a label is a button that the dialog does not have; the headless path reads the
// same labels to see which buttons exist. An unknown set gets none.
Engine::PopupSpec DesktopAlertDialog::SpecFor(int buttons) {
    Engine::PopupSpec spec;
    switch (buttons) {
    case OK: spec.Label(Engine::PopupButton::Positive) = "OK"; break;
    case OK_CANCEL:
        spec.Label(Engine::PopupButton::Positive) = "OK";
        spec.Label(Engine::PopupButton::Negative) = "Cancel";
        break;
    case YES_NO:
        spec.Label(Engine::PopupButton::Positive) = "Yes";
        spec.Label(Engine::PopupButton::Negative) = "No";
        break;
    case YES_NO_CANCEL:
        spec.Label(Engine::PopupButton::Positive) = "Yes";
        spec.Label(Engine::PopupButton::Negative) = "No";
        spec.Label(Engine::PopupButton::Neutral) = "Cancel";
        break;
    default: break;
    }
    return spec;
}

int DesktopAlertDialog::ResultFor(int buttons, Engine::PopupResult closed) {
    switch (closed) {
    case Engine::PopupResult::Positive: return OK_OR_YES;
    // The Negative role carries "Cancel" in the OK_CANCEL set but "No" in the others, so the same
    // press gives 3 for set 1 and 2 for sets 2 and 3.
    case Engine::PopupResult::Negative: return buttons == OK_CANCEL ? CANCEL : NO;
    case Engine::PopupResult::Neutral: return CANCEL;
    case Engine::PopupResult::Cancelled: return NONE;
    }
    return NONE;
}

Engine::JavaValue DesktopAlertDialog::CallStatic(const std::string& method, const std::vector<Engine::JavaValue>& args) {
    if (method != METHOD_SHOW || args.size() != 4) throw Engine::AndroidJavaException::NoSuchMethod(method);
    const int buttons = args[2].To<int>(method);
    // Checked before SpecFor, which would give a dialog without labels for an unknown set.
    if (buttons < OK || buttons > YES_NO_CANCEL)
        throw Engine::AndroidJavaException("java.lang.IllegalArgumentException: buttons " + std::to_string(buttons));
    Engine::PopupSpec spec = SpecFor(buttons);
    spec.title = args[0].AsOptionalString().value_or(std::string());
    spec.message = args[1].AsOptionalString().value_or(std::string());
    spec.cancelable = true;
    std::shared_ptr<Engine::AndroidJavaProxy> callback = args[3].IsNull() ? nullptr : args[3].AsProxy();

    Engine::Runtime* runtime = Engine::Runtime::Instance();
    // The callback is not invoked in this case, since there is no main loop left to carry the
    // answer.
    if (!runtime || runtime->HasQuit()) {
        Engine::Debug::LogWarning("AlertDialog: \"" + spec.title + "\" is not answered: no running runtime");
        return {};
    }
    // An explicit option wins over the window check, so either path can be chosen whether or not a
    // window is open.
    const bool windowed = _options.windowed.value_or(Engine::Graphics::GetWindow() != nullptr);
    if (windowed) {
        // The engine's dialog answers on a later frame, never within this call.
        spec.onClosed = [callback, buttons](Engine::PopupResult closed) { Answer(callback, ResultFor(buttons, closed)); };
        // The spec is moved into the posted task because this call returns before the task runs;
        // the task is mutable so that it can move the spec on to Show.
        if (runtime->MainThread().IsMainThread()) Engine::SystemPopup::Show(std::move(spec));
        else runtime->MainThread().Post([spec = std::move(spec)]() mutable { Engine::SystemPopup::Show(std::move(spec)); });
        return {};
    }
    const std::array<bool, 3> present = {spec.labels[0].has_value(), spec.labels[1].has_value(),
                                         spec.labels[2].has_value()};
    const std::optional<Engine::PopupButton> role = DesktopActivity::HeadlessAnswer(_options.popupAnswer, present);
    // The cast relies on PopupButton and PopupResult numbering Positive, Negative and Neutral
    // alike. With set 1 and a Negative answer the result is 3; with no button picked it is 0.
    const int result = role ? ResultFor(buttons, static_cast<Engine::PopupResult>(*role)) : NONE;
    // On the next frame, after the Java call has returned, as a player's press would come.
    runtime->MainThread().Post([title = spec.title, result, callback] {
        Engine::Debug::Log("AlertDialog: \"" + title + "\" answered " + std::to_string(result));
        Answer(callback, result);
    });
    return {};
}

Engine::JavaValue DesktopToastsManager::CallStatic(const std::string& method, const std::vector<Engine::JavaValue>& args) {
    if (method != METHOD_SHOW_TEXT || args.size() != 1) throw Engine::AndroidJavaException::NoSuchMethod(method);
    std::string text = args[0].AsOptionalString().value_or(std::string());
    Engine::Runtime* runtime = Engine::Runtime::Instance();
    // On the main thread, or with no runtime to post to, the toast is shown directly within this
    // call.
    if (runtime && !runtime->MainThread().IsMainThread()) {
        runtime->MainThread().Post([text = std::move(text)]() mutable { Engine::SystemPopup::ShowToast(std::move(text)); });
        return {};
    }
    Engine::SystemPopup::ShowToast(std::move(text));
    return {};
}

} // namespace QKDesktop
