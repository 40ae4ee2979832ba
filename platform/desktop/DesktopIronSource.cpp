/*
 * Answers the game's ad calls by method name and reports back through stored callback proxies on
 * later frames, not inside the call. CallStatic queues a reply with Send, which hooks DeliverTick
 * onto the runtime's early frame; DeliverTick counts the queue down, invokes what is due and
 * unhooks itself once nothing waits. Proxies and queue live in one shared state object, while the
 * handler holds just the outcome. Callbacks have to be registered before a show or load, because
 * Send takes the proxy as it is at that moment.
 */
#include "platform/desktop/DesktopIronSource.h"

#include <cstddef>
#include <exception>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "engine/java/AndroidJavaException.h"
#include "engine/java/AndroidJavaProxy.h"
#include "engine/java/JavaBridge.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/ServiceState.h"

namespace QKDesktop {

namespace {

using ProxyPtr = std::shared_ptr<Engine::AndroidJavaProxy>;

// One notification waiting for its frame.
struct PendingNotification {
    ProxyPtr callback;
    std::vector<Engine::JavaValue> args;
    // Lowered once per tick and due at zero, so 1 means the next tick and 4 means three ticks
    // after that.
    int framesLeft = 1;
};

// The callbacks the game registered in this run, and the notifications still to send.
struct DesktopIronSourceState {
    ProxyPtr interstitialPresented;
    ProxyPtr videoPresented;
    ProxyPtr videoDismissed;
    ProxyPtr bannerLoaded;
    std::vector<PendingNotification> pending;
    // Mirrors whether the tick is in the runtime's early frame, so that Hook neither adds it twice
    // nor removes it when absent.
    bool hooked = false;
};

DesktopIronSourceState& State() { return Engine::ServiceState<DesktopIronSourceState>(); }

void DeliverTick();

void Hook(bool on) {
    DesktopIronSourceState& state = State();
    Engine::Runtime* runtime = Engine::Runtime::Instance();
    if (state.hooked == on || !runtime) return;
    // The delegate is built anew on each call, so the state's address serves as its key: it lets
    // Remove find the hook that an earlier Add put in.
    auto hook = Engine::Delegate<void()>::Keyed(&state, [] { DeliverTick(); });
    if (on)
        runtime->EarlyFrame().Add(hook);
    else
        runtime->EarlyFrame().Remove(hook);
    state.hooked = on;
}

// Sends `args` to `callback` after `frames` frame starts; nothing without a callback or a runtime.
void Send(const ProxyPtr& callback, std::vector<Engine::JavaValue> args, int frames) {
    if (!callback || !Engine::Runtime::Instance()) return;
    State().pending.push_back(PendingNotification{callback, std::move(args), frames});
    Hook(true);
}

// Sends the notifications whose frame has come, in the order they were asked for. A callback
// may start another show: its notifications wait for later frames.
void DeliverTick() {
    DesktopIronSourceState& state = State();
    std::vector<PendingNotification> due;
    std::vector<PendingNotification> waiting;
    for (PendingNotification& notification : state.pending) {
        if (--notification.framesLeft <= 0)
            due.push_back(std::move(notification));
        else
            waiting.push_back(std::move(notification));
    }
    // The queue is replaced before any callback runs. A Send from inside a callback then appends
    // to the new list, which no loop is walking, and its entry is first counted down on the next
    // tick.
    state.pending = std::move(waiting);
    // This also comes before the callbacks: one that sends again finds the flag cleared and hooks
    // the tick anew. Unhooking after them would strand the new entry.
    if (state.pending.empty()) Hook(false);
    for (PendingNotification& notification : due) {
        // The try is inside the loop so that one failing callback does not keep the remaining due
        // ones from being sent.
        try {
            notification.callback->Invoke("OnCallback", std::move(notification.args));
        } catch (const std::exception& error) {
            Engine::Debug::LogError(std::string("DesktopIronSource: a callback failed: ") + error.what());
        }
    }
}

// The proxy at `index` of a callback registration; null when absent.
ProxyPtr ProxyAt(const std::vector<Engine::JavaValue>& args, std::size_t index) {
    return index < args.size() ? args[index].AsProxy() : nullptr;
}

} // namespace

Engine::JavaValue DesktopIronSource::CallStatic(const std::string& method, const std::vector<Engine::JavaValue>& args) {
    DesktopIronSourceState& state = State();
    if (method == "QKIronSourceSetVideoCallbacks") {
        state.videoPresented = ProxyAt(args, 0);
        // Index 1, the clicked proxy, is passed over because nothing here reports a click.
        state.videoDismissed = ProxyAt(args, 2);
        return {};
    }
    if (method == "QKIronSourceSetInterstitialCallbacks") {
        state.interstitialPresented = ProxyAt(args, 0);
        return {};
    }
    if (method == "QKIronSourceSetBannerCallbacks") {
        state.bannerLoaded = ProxyAt(args, 0);
        return {};
    }
    if (method == "QKIronSourceIsVideoAvailable") return _outcome != DesktopVideoOutcome::NotAvailable;
    if (method == "QKIronSourceIsInterstitialAvailable" || method == "QKIronSourceIsBannerAvailable") return false;
    if (method == "QKIronSourceShowVideoAd") {
        const bool opens = _outcome != DesktopVideoOutcome::NotAvailable;
        Send(state.videoPresented, {opens}, 1);
        // With DISMISS_FRAMES at 3, presented is due on tick 1 and dismissed on tick 4. Both are
        // queued now, so the outcome does not depend on what the game does between them.
        if (opens) Send(state.videoDismissed, {_outcome == DesktopVideoOutcome::Rewarded}, 1 + DISMISS_FRAMES);
        return {};
    }
    if (method == "QKIronSourceShowInterstitial") {
        Send(state.interstitialPresented, {false}, 1);
        return {};
    }
    if (method == "QKIronSourceLoadBanner") {
        Send(state.bannerLoaded, {false}, 1);
        return {};
    }
    if (method == "QKIronSourceGetVersion") return VERSION;
    if (method == "QKIronSourceSetUserConsent" || method == "QKIronSourceInit" ||
        method == "QKIronSourceSetOfferwallCallbacks" || method == "QKIronSourceValidateIntegration" ||
        method == "QKIronSourceFetchInterstitial" || method == "QKIronSourceShowBanner" ||
        method == "QKIronSourceHideBanner" || method == "QKIronSourceShowOfferwall" ||
        method == "QKIronSourceReceiveCredits")
        return {};
    throw Engine::AndroidJavaException::NoSuchMethod(method);
}

void RegisterDesktopIronSource(DesktopVideoOutcome outcome) {
    Engine::JavaBridge::RegisterClass(DesktopIronSource::JAVA_CLASS_NAME, std::make_shared<DesktopIronSource>(outcome));
}

} // namespace QKDesktop
