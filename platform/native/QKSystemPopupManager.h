// The native popups of the plugin set: message boxes without, with one and with two buttons,
// whose button callbacks are handed to the Java side as keys and run when the Java side sends
// the key back. This platform shows no such popup; the key registry works all the same.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

// Static; main thread only. The registry and the started flag are kept per runtime.
class QKSystemPopupManager {
public:
    using Callback = std::function<void()>;

    QKSystemPopupManager() = delete;

    // The popups: each marks the manager started and shows nothing on this platform.
    static void ShowPopupWithoutButtons(const std::string& title, const std::string& message);
    static void HidePopupWithoutButtons();
    static void ShowPopUp(const std::string& title, const std::string& message, const std::string& buttonTitle,
                          Callback callback);
    static void ShowPopUpWithTwoButtons(const std::string& title, const std::string& message,
                                        const std::string& firstButtonTitle, const std::string& secondButtonTitle,
                                        Callback firstButtonCallback, Callback secondButtonCallback,
                                        bool isVerticalLayout);

    // The text a popup shows for `value`: empty for an empty value, else the localised text
    // of the key, or the key itself when the localisation table has none.
    static std::string CheckText(const std::string& value);
    // The key a popup hands the Java side for `callback`: empty for an empty callback, else a
    // new GUID in its 8-4-4-4-12 text form, registered with the callback.
    static std::string CheckCallback(Callback callback);
    // The Java side's answer: the callback registered under the key runs (when there is one)
    // and the key is forgotten, so a second answer with it does nothing. Unknown or empty
    // keys are ignored.
    static void PopUpManagerCallback(const std::string& callbackName);

    // Whether a popup operation was called in this runtime.
    static bool Initialized();
    // How many keys wait for their answer.
    static std::size_t PendingCallbacks();
};
