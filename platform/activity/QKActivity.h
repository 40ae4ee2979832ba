// The plugin set's activity class: native popups with up to three buttons, toasts, the plugin
// set's debug logging, the update question, and the activity's visibility changes, which the
// game hears through OnChangeVisibleState.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "platform/activity/QKAndroidButtonOnPopup.h"
#include "platform/bridge/QKAndroidJavaSingletone.h"

// The static wrapper of "com.trandle.QKActivity.QKActivity". Main thread only. Errors of the
// Java side (a missing class included) reach the caller as Engine::AndroidJavaException.
class QKActivity : public QKAndroidJavaSingletone<QKActivity> {
public:
    static constexpr const char* METHOD_DEBUG_ENABLE = "QKActivitySetDebugEnable";
    static constexpr const char* METHOD_CALLBACK_CHANGE_VISIBLE_STATE = "QKActivitySetCallbackChangeVisibleState";
    static constexpr const char* METHOD_SHOW_TOAST = "QKActivityShowToast";
    static constexpr const char* METHOD_SHOW_POPUP = "QKActivityShowPopup";
    static constexpr const char* METHOD_IS_NEED_TO_UPDATE = "QKActivityIsNeedToUpdate";

    using VisibleStateHandler = Engine::Delegate<void(bool)>;

    // Shows a native popup. Each button takes the slot of its role (Positive, Negative,
    // Neutral); a later button of a role replaces an earlier one, a role outside those three is
    // ignored, and an empty list (the null array) leaves every slot empty. The Java call gets,
    // in order: title, message, isCancelable, the three labels (String[3], null for an empty
    // slot), the Positive, Negative and Neutral proxies (null for an empty slot) and
    // isBoldAcceptButton. A pressed button's callback runs within the Java side's call.
    // Development builds log "ShowPopup <title>: <message>".
    static void ShowPopup(const std::string& title, const std::string& message, bool isCancelable,
                          const std::vector<QKAndroidButtonOnPopup>& buttons, bool isBoldAcceptButton);
    static void ShowToast(const std::string& text);
    // Switches the plugin set's own debug logging.
    static void SetDebugEnable(bool enable);
    // Whether the store has a newer version of the app.
    static bool IsNeedUpdate();

    // Subscribes to the activity's visibility changes (true: visible). The first subscriber,
    // and the first after all were removed, registers InvokeOnChangeVisibleState with the Java
    // side before it is added; when that registration fails, nothing is added. An empty
    // delegate is ignored.
    static void AddOnChangeVisibleState(const VisibleStateHandler& handler);
    // Removes the last subscription equal to `handler`; the Java registration stays.
    static void RemoveOnChangeVisibleState(const VisibleStateHandler& handler);
    // Raises OnChangeVisibleState; the Java side reaches it through the registered proxy.
    static void InvokeOnChangeVisibleState(bool isVisible);
};
