// The desktop's answer to the framework's alert dialog and toast classes: the alert is the
// engine's system dialog in a window and is answered by the popup policy without one (as the
// activity's popups are); the toast is the engine's toast. Answers reach the game on the main
// loop after the Java call returned.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/java/JavaClassHandler.h"
#include "engine/java/JavaValue.h"
#include "engine/ui/SystemPopup.h"

namespace QKDesktop {

// "org.cairn.foundation.dialogs.AlertDialog": "show"(title or null, text, buttons int,
// callback) shows the dialog; the callback's "onResult" gets 1 for OK or Yes, 2 for No, 3 for
// Cancel, and 0 when the dialog is closed without a button. Another method, or "show" with
// another argument count or a button set outside 0 to 3, throws AndroidJavaException.
class DesktopAlertDialog final : public Engine::JavaClassHandler {
public:
    static constexpr const char* CLASS_NAME = "org.cairn.foundation.dialogs.AlertDialog";

    struct Options {
        // The button a dialog gets without a window (as DesktopActivity::HeadlessAnswer picks).
        Engine::PopupButton popupAnswer = Engine::PopupButton::Positive;
        // Whether dialogs show in the engine's dialog; none: when a window is open.
        std::optional<bool> windowed;
    };

    explicit DesktopAlertDialog(Options options) : _options(options) {}

    Engine::JavaValue CallStatic(const std::string& method, const std::vector<Engine::JavaValue>& args) override;

    // The dialog's buttons for a button set (Ok, OkCancel, YesNo, YesNoCancel): the labels
    // of the Positive, Negative and Neutral roles.
    static Engine::PopupSpec SpecFor(int buttons);
    // The result number a role's press answers for a button set.
    static int ResultFor(int buttons, Engine::PopupResult closed);

private:
    Options _options;
};

// "org.cairn.foundation.toasts.ToastsManager": "showText"(text) shows the engine's toast.
class DesktopToastsManager final : public Engine::JavaClassHandler {
public:
    static constexpr const char* CLASS_NAME = "org.cairn.foundation.toasts.ToastsManager";

    Engine::JavaValue CallStatic(const std::string& method, const std::vector<Engine::JavaValue>& args) override;
};

} // namespace QKDesktop
