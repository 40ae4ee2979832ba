/*
 * Queues each location request and answers it from the runtime's early-frame event once it has
 * waited long enough. CallStatic appends to the pending list and hooks AnswerTick, which ages the
 * requests, invokes the callbacks that are due and unhooks itself when the list is empty. The list
 * and the last answer live in one service state shared by all handler instances, and the two query
 * methods read from it.
 */
#include "platform/desktop/DesktopEeaLocation.h"

#include <algorithm>
#include <exception>
#include <iterator>
#include <memory>
#include <string>
#include <utility>

#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "engine/java/AndroidJavaException.h"
#include "engine/java/AndroidJavaProxy.h"
#include "engine/java/JavaBridge.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/ServiceState.h"

namespace QKDesktop {

namespace {

// One request waiting for its answer.
struct PendingAnswer {
    std::shared_ptr<Engine::AndroidJavaProxy> callback;
    // Copied from the handler when the request is made; it reaches the shared state only when the
    // answer is given.
    bool inEea = true;
    float secondsWaited = 0.0f;
};

// What the desktop's EEA class knows in this run.
struct DesktopEeaState {
    std::vector<PendingAnswer> pending;
    bool received = false;
    bool inEea = true;
    bool hooked = false;
};

DesktopEeaState& State() { return Engine::ServiceState<DesktopEeaState>(); }

void AnswerTick();

void Hook(bool on) {
    DesktopEeaState& state = State();
    Engine::Runtime* runtime = Engine::Runtime::Instance();
    // However many requests arrive, AnswerTick is hooked once; a second hook would age the
    // requests twice per frame.
    if (state.hooked == on || !runtime) return;
    // Each call builds a new delegate, so the key is what lets Remove find the one added earlier.
    auto hook = Engine::Delegate<void()>::Keyed(&state, [] { AnswerTick(); });
    if (on)
        runtime->EarlyFrame().Add(hook);
    else
        runtime->EarlyFrame().Remove(hook);
    state.hooked = on;
}

// Answers the requests whose delay has passed, in the order they came. A callback may ask
// again: its request joins the pending list and is answered on a later frame.
void AnswerTick() {
    DesktopEeaState& state = State();
    Engine::Runtime* runtime = Engine::Runtime::Instance();
    if (!runtime) return;
    const float delta = runtime->TimeData().unscaledDeltaTime;
    auto isDue = [](const PendingAnswer& request) {
        return request.secondsWaited >= DesktopEeaLocation::ANSWER_DELAY_SECONDS;
    };
    bool anyDue = false;
    for (PendingAnswer& request : state.pending) {
        // With frames of 0.2 seconds a request reaches 0.2, 0.4 and 0.6, and is answered on the
        // third tick.
        request.secondsWaited += delta;
        anyDue = anyDue || isDue(request);
    }
    if (!anyDue) return;
    // The stable partition keeps the order of the requests on both sides of the split.
    const auto split = std::stable_partition(state.pending.begin(), state.pending.end(), isDue);
    std::vector<PendingAnswer> due(std::make_move_iterator(state.pending.begin()), std::make_move_iterator(split));
    state.pending.erase(state.pending.begin(), split);
    // The due requests have left the list and the hook is settled before any callback runs, so a
    // callback that asks again can append and hook anew without disturbing the loop below.
    if (state.pending.empty()) Hook(false);
    for (PendingAnswer& request : due) {
        // Set before the call, so a callback that queries the state already sees this answer, and
        // it stands even if the callback throws.
        state.received = true;
        state.inEea = request.inEea;
        try {
            request.callback->Invoke("OnCallback", {request.inEea});
        } catch (const std::exception& error) {
            Engine::Debug::LogError(std::string("DesktopEeaLocation: the EEA callback failed: ") + error.what());
        }
    }
}

} // namespace

Engine::JavaValue DesktopEeaLocation::CallStatic(const std::string& method, const std::vector<Engine::JavaValue>& args) {
    if (method == "QKEEALocationManagerRequestLocation") {
        // Only the third argument is read. A missing callback throws even when there is no runtime
        // to answer it.
        std::shared_ptr<Engine::AndroidJavaProxy> callback = args.size() == 3 ? args[2].AsProxy() : nullptr;
        if (!callback) throw Engine::AndroidJavaException("java.lang.IllegalArgumentException: " + method + " needs a callback");
        if (!Engine::Runtime::Instance()) return {};
        State().pending.push_back(PendingAnswer{std::move(callback), _inEea, 0.0f});
        Hook(true);
        return {};
    }
    if (method == "QKEEALocationManagerIsLocationInEEAOrUknown") return !State().received || State().inEea;
    if (method == "QKEEALocationManagerIsLocationReceived") return State().received;
    throw Engine::AndroidJavaException::NoSuchMethod(method);
}

void RegisterDesktopEeaLocation(bool inEea) {
    Engine::JavaBridge::RegisterClass(DesktopEeaLocation::JAVA_CLASS_NAME, std::make_shared<DesktopEeaLocation>(inEea));
}

} // namespace QKDesktop
