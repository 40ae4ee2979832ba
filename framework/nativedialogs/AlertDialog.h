// The platform's own alert dialog: a title (or none), a text and one of four button sets; the
// button the player picks comes back through a callback. The facade forwards to one
// implementation made on first use, once the foundation has started: the Android one, which
// asks the framework's Java side (on the desktop, its desktop stand-in).
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/java/AndroidJavaProxy.h"

namespace Cairn::NativeDialogs {

// The button sets, as the Java side numbers them.
enum class AlertDialogButtons { Ok = 0, OkCancal = 1, YesNo = 2, YesNoCancel = 3 };

// The picked button; Yes shares Ok's number.
enum class AlertDialogResult { None = 0, Ok = 1, Yes = 1, No = 2, Cancel = 3 };

using AlertDialogDelegate = std::function<void(AlertDialogResult result)>;

// Abstract facade. Main thread only.
class AlertDialog {
public:
    virtual ~AlertDialog() = default;

    // The implementation in use; the first read throws std::logic_error (from
    // CairnFoundation::AssertStarted) before the foundation has started, and makes nothing.
    static AlertDialog& Instance();

    static bool Supported();
    // Shows the dialog; the callback (may be empty) gets the picked button later.
    static void Show(const std::optional<std::string>& title, const std::string& text, AlertDialogButtons buttons,
                     AlertDialogDelegate callback);
    // The same without a title.
    static void Show(const std::string& text, AlertDialogButtons buttons, AlertDialogDelegate callback);

protected:
    virtual bool SupportedImpl() const = 0;
    virtual void ShowImpl(const std::optional<std::string>& title, const std::string& text,
                          AlertDialogButtons buttons, AlertDialogDelegate callback) = 0;
};

// The Java interface "org.cairn.foundation.dialogs.AlertDialogCallback": `onResult`(int)
// hands the number to the callback as a result. The call runs where the engine's proxy runs
// it: at once on the main thread, else on the main loop's next frame.
class AlertDialogCallback final : public Engine::AndroidJavaProxy {
public:
    explicit AlertDialogCallback(AlertDialogDelegate callback);

    void onResult(int result);

protected:
    Engine::JavaValue OnInvoke(const std::string& method, const std::vector<Engine::JavaValue>& args) override;

private:
    AlertDialogDelegate _callback;
};

// Over "org.cairn.foundation.dialogs.AlertDialog": "show"(title or null, text, buttons, callback).
class AlertDialog_Android final : public AlertDialog {
public:
    AlertDialog_Android();

    bool SupportedImpl() const override { return true; }
    void ShowImpl(const std::optional<std::string>& title, const std::string& text, AlertDialogButtons buttons,
                  AlertDialogDelegate callback) override;
};

// Unsupported: answers None to the callback at once.
class AlertDialog_Dummy final : public AlertDialog {
public:
    bool SupportedImpl() const override { return false; }
    void ShowImpl(const std::optional<std::string>& title, const std::string& text, AlertDialogButtons buttons,
                  AlertDialogDelegate callback) override;
};

} // namespace Cairn::NativeDialogs
