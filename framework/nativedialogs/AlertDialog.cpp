/*
 * Shows a platform alert and routes the player's choice back to a C++ callback. The static calls
 * go through Instance, which creates the Android implementation once and keeps it in the engine's
 * service state. Each show wraps its callback in a new Java proxy; Java's answer enters through
 * OnInvoke, which checks it and passes the number to onResult.
 */
#include "framework/nativedialogs/AlertDialog.h"

#include <utility>

#include "engine/java/AndroidJavaClass.h"
#include "engine/java/AndroidJavaException.h"
#include "engine/runtime/ServiceState.h"
#include "framework/android/FoundationJavaSide.h"
#include "framework/host/CairnFoundation.h"

namespace Cairn::NativeDialogs {

namespace {

struct AlertDialogState {
    std::unique_ptr<AlertDialog> instance;
};

} // namespace

AlertDialog& AlertDialog::Instance() {
    AlertDialogState& state = Engine::ServiceState<AlertDialogState>();
    if (!state.instance) {
        // Comes before the creation, so a throw leaves the instance empty and a later call can try
        // again.
        CairnFoundation::AssertStarted();
        state.instance = std::make_unique<AlertDialog_Android>();
    }
    return *state.instance;
}

bool AlertDialog::Supported() { return Instance().SupportedImpl(); }

void AlertDialog::Show(const std::optional<std::string>& title, const std::string& text, AlertDialogButtons buttons,
                       AlertDialogDelegate callback) {
    Instance().ShowImpl(title, text, buttons, std::move(callback));
}

void AlertDialog::Show(const std::string& text, AlertDialogButtons buttons, AlertDialogDelegate callback) {
    Instance().ShowImpl(std::nullopt, text, buttons, std::move(callback));
}

AlertDialogCallback::AlertDialogCallback(AlertDialogDelegate callback)
    : Engine::AndroidJavaProxy(Android::AlertDialogJava::ALERT_CALLBACK_INTERFACE), _callback(std::move(callback)) {}

void AlertDialogCallback::onResult(int result) {
    // The number alone does not tell Ok from Yes: 1 stands for both, so the caller must know which
    // button set it showed.
    if (_callback) _callback(static_cast<AlertDialogResult>(result));
}

Engine::JavaValue AlertDialogCallback::OnInvoke(const std::string& method, const std::vector<Engine::JavaValue>& args) {
    // The interface has one method with one argument; any other name or count is answered as a
    // missing method before args[0] is read.
    if (method != Android::AlertDialogJava::ALERT_CALLBACK_METHOD || args.size() != 1)
        throw Engine::AndroidJavaException::NoSuchMethod(InterfaceName() + "." + method);
    onResult(args[0].To<int>(InterfaceName() + "." + method));
    return {};
}

AlertDialog_Android::AlertDialog_Android() {
    // Binds the class now, so a missing Java side fails the first use, not a later show.
    Engine::AndroidJavaClass bound(Android::AlertDialogJava::CLASS);
    (void)bound;
}

void AlertDialog_Android::ShowImpl(const std::optional<std::string>& title, const std::string& text,
                                   AlertDialogButtons buttons, AlertDialogDelegate callback) {
    // The proxy is made even for an empty callback, and onResult then ignores the answer.
    Android::AlertDialogJava::Show(title, text, static_cast<std::int32_t>(buttons),
                                   std::make_shared<AlertDialogCallback>(std::move(callback)));
}

void AlertDialog_Dummy::ShowImpl(const std::optional<std::string>&, const std::string&, AlertDialogButtons,
                                 AlertDialogDelegate callback) {
    // Runs before Show returns, unlike a real dialog's later answer, so callers must be ready for
    // the callback at once.
    if (callback) callback(AlertDialogResult::None);
}

} // namespace Cairn::NativeDialogs
