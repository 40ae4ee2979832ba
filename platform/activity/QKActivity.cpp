/*
 * Turns each request into a static call on the Java activity class, wrapping C++ callbacks as
 * proxies. Visibility changes travel the other way: the registered proxy calls
 * InvokeOnChangeVisibleState, which raises the event kept in the runtime's service state. Adding,
 * removing and raising all work on that one event.
 */
#include "platform/activity/QKActivity.h"

#include <array>
#include <optional>

#include "common/helpers/CustomDebug.h"
#include "engine/runtime/ServiceState.h"
#include "platform/bridge/QKAndroidJavaCallback.h"

namespace {

// The subscribers of the visibility changes, kept with the runtime.
struct ActivityState {
    Engine::Event<bool> onChangeVisibleState;
};

ActivityState& Activity() { return Engine::ServiceState<ActivityState>(); }

} // namespace

void QKActivity::ShowPopup(const std::string& title, const std::string& message, bool isCancelable,
                           const std::vector<QKAndroidButtonOnPopup>& buttons, bool isBoldAcceptButton) {
    CustomDebug::Log("ShowPopup " + title + ": " + message);

    constexpr int slots = QKAndroidButtonOnPopup::BUTTON_SLOTS;
    std::vector<std::optional<std::string>> labels(slots);
    std::array<QKAndroidJavaCallback::ProxyPtr, slots> proxies;
    for (const QKAndroidButtonOnPopup& button : buttons) {
        const int slot = static_cast<int>(button.index);
        // The slot is a cast enum value, so this check keeps it inside both labels and proxies,
        // which hold BUTTON_SLOTS entries.
        if (slot < 0 || slot >= slots) continue;
        labels[slot] = button.label;
        proxies[slot] = QKAndroidJavaCallback::ProxyCallback(button.clickCallback, -1.0f);
    }
    CallStatic(METHOD_SHOW_POPUP, {title, message, isCancelable, std::move(labels), proxies[0], proxies[1], proxies[2],
                                   isBoldAcceptButton});
}

void QKActivity::ShowToast(const std::string& text) { CallStatic(METHOD_SHOW_TOAST, {text}); }

void QKActivity::SetDebugEnable(bool enable) { CallStatic(METHOD_DEBUG_ENABLE, {enable}); }

bool QKActivity::IsNeedUpdate() { return CallStatic<bool>(METHOD_IS_NEED_TO_UPDATE); }

void QKActivity::AddOnChangeVisibleState(const VisibleStateHandler& handler) {
    if (!handler) return;
    Engine::Event<bool>& event = Activity().onChangeVisibleState;
    // Tested before Add, because afterwards the event would already have a subscriber and the Java
    // call would be skipped. With two handlers added in turn, only the first registers. The
    // proxy's lambda captures no handler, so it keeps working whichever subscribers come and go.
    if (!event.HasSubscribers()) {
        CallStatic(METHOD_CALLBACK_CHANGE_VISIBLE_STATE,
                   {QKAndroidJavaCallback::ProxyCallback([](bool isVisible) { InvokeOnChangeVisibleState(isVisible); }, -1.0f)});
    }
    event.Add(handler);
}

void QKActivity::RemoveOnChangeVisibleState(const VisibleStateHandler& handler) { Activity().onChangeVisibleState.Remove(handler); }

void QKActivity::InvokeOnChangeVisibleState(bool isVisible) { Activity().onChangeVisibleState.Invoke(isVisible); }
