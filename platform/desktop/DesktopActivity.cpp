/*
 * Answers on the desktop the static calls that are meant for the Android activity. CallStatic
 * picks the operation by method name, checks the argument count and unpacks the values. Popups go
 * to the system popup when there is a window; without one, an answer is chosen from the options
 * and delivered through the main loop. Visibility is derived from the runtime's pause and quit
 * events, which are followed from the first callback registration made while a runtime exists.
 */
#include "platform/desktop/DesktopActivity.h"

#include <cctype>
#include <utility>

#include "engine/core/Event.h"
#include "engine/core/GuardedCall.h"
#include "engine/core/Log.h"
#include "engine/java/AndroidJavaException.h"
#include "engine/render/Graphics.h"
#include "engine/runtime/Runtime.h"

namespace QKDesktop {

namespace {

constexpr const char* METHOD_SHOW_POPUP = "QKActivityShowPopup";
constexpr const char* METHOD_SHOW_TOAST = "QKActivityShowToast";
constexpr const char* METHOD_IS_NEED_TO_UPDATE = "QKActivityIsNeedToUpdate";
constexpr const char* METHOD_DEBUG_ENABLE = "QKActivitySetDebugEnable";
constexpr const char* METHOD_CALLBACK_CHANGE_VISIBLE_STATE = "QKActivitySetCallbackChangeVisibleState";
constexpr const char* CALLBACK_METHOD = "OnCallback";

// The number of button roles. Labels, callbacks and presence flags are all indexed by the role's
// number, in the order Positive, Negative, Neutral.
constexpr int kRoles = 3;
using Proxies = std::array<std::shared_ptr<Engine::AndroidJavaProxy>, kRoles>;

// These words appear in the log and are also the names ParsePopupAnswer accepts, so changing one
// changes the accepted input.
const char* RoleName(Engine::PopupButton role) {
    switch (role) {
    case Engine::PopupButton::Positive: return "positive";
    case Engine::PopupButton::Negative: return "negative";
    case Engine::PopupButton::Neutral: return "neutral";
    }
    return "?";
}

// Has to run before args is indexed, since the handlers read their arguments by position without a
// further check. A wrong count is reported like an unknown method.
void Expect(const std::string& method, const std::vector<Engine::JavaValue>& args, std::size_t count) {
    if (args.size() != count) throw Engine::AndroidJavaException::NoSuchMethod(method);
}

// Runs `work` now on the main thread, or hands it to the main loop from another thread.
template <class F>
void OnMainThread(F&& work) {
    Engine::Runtime* runtime = Engine::Runtime::Instance();
    // Without a runtime there is no loop to post to, so the work runs at once on the calling
    // thread.
    if (runtime && !runtime->MainThread().IsMainThread()) {
        runtime->MainThread().Post(std::forward<F>(work));
        return;
    }
    work();
}

// Calls a button's callback the way the plugin set does: "OnCallback" without arguments.
void Press(const std::shared_ptr<Engine::AndroidJavaProxy>& proxy) {
    // A button without a callback is normal, so a null proxy is passed over.
    if (proxy) Engine::GuardedCall("QKActivity popup button", [&] { proxy->Invoke(CALLBACK_METHOD, {}); });
}

} // namespace

DesktopActivity::DesktopActivity(Options options) : _options(options) {}

DesktopActivity::~DesktopActivity() {
    Engine::Runtime* runtime = Engine::Runtime::Instance();
    // _followed is only compared, not dereferenced, because that runtime may be gone by now; the
    // calls go to the current instance. Where the handlers are not removed, for example on another
    // thread, they do nothing, since their weak pointer no longer locks.
    if (_followed && runtime == _followed && runtime->MainThread().IsMainThread()) {
        // The empty bodies serve only to form delegates with the same key, this, as the ones added
        // in SetVisibilityCallback.
        runtime->ApplicationPaused().Remove(Engine::Delegate<void(bool)>::Keyed(this, [](bool) {}));
        runtime->ApplicationQuitting().Remove(Engine::Delegate<void()>::Keyed(this, [] {}));
    }
}

Engine::JavaValue DesktopActivity::CallStatic(const std::string& method, const std::vector<Engine::JavaValue>& args) {
    if (method == METHOD_SHOW_POPUP) {
        Expect(method, args, 8);
        ShowPopup(args);
        return {};
    }
    if (method == METHOD_SHOW_TOAST) {
        Expect(method, args, 1);
        // The text is copied out of the arguments first, because the toast may be shown after this
        // call has returned and args is gone.
        std::string text = args[0].AsString();
        OnMainThread([text = std::move(text)]() mutable { Engine::SystemPopup::ShowToast(std::move(text)); });
        return {};
    }
    if (method == METHOD_IS_NEED_TO_UPDATE) {
        Expect(method, args, 0);
        // The desktop has no update to offer, so the answer is false every time.
        return Engine::JavaValue(false);
    }
    if (method == METHOD_DEBUG_ENABLE) {
        Expect(method, args, 1);
        _debugEnabled = args[0].AsBool();
        return {};
    }
    if (method == METHOD_CALLBACK_CHANGE_VISIBLE_STATE) {
        Expect(method, args, 1);
        SetVisibilityCallback(args[0].AsProxy());
        return {};
    }
    throw Engine::AndroidJavaException::NoSuchMethod(method);
}

// Arguments: title, message, isCancelable, String[3] labels (null entries for absent
// buttons), the Positive, Negative and Neutral callbacks (each may be null),
// isBoldAcceptButton. A role has a button when its label is not null.
void DesktopActivity::ShowPopup(const std::vector<Engine::JavaValue>& args) {
    Engine::PopupSpec spec;
    spec.title = args[0].AsOptionalString().value_or(std::string());
    spec.message = args[1].AsOptionalString().value_or(std::string());
    spec.cancelable = args[2].AsBool();
    const std::vector<std::optional<std::string>> labels = args[3].AsNullableStringArray();
    // The double bound allows a label array of another length: missing entries leave the role
    // without a button, extra ones are ignored.
    for (std::size_t role = 0; role < kRoles && role < labels.size(); ++role) spec.labels[role] = labels[role];
    const Proxies proxies = {args[4].AsProxy(), args[5].AsProxy(), args[6].AsProxy()};
    spec.boldAccept = args[7].AsBool();

    // The option, when set, overrides the check for a window, so either way of answering can be
    // forced.
    const bool windowed = _options.windowed.value_or(Engine::Graphics::GetWindow() != nullptr);
    if (windowed) {
        spec.onClosed = [proxies](Engine::PopupResult result) {
            // Cancelling presses no button and so calls none of the callbacks. The other results
            // serve directly as the index into proxies, so their numbers must follow the order
            // Positive, Negative, Neutral. The closure holds its own copy of the proxies, which
            // keeps them alive while the popup is open.
            if (result != Engine::PopupResult::Cancelled) Press(proxies[static_cast<int>(result)]);
        };
        OnMainThread([spec = std::move(spec)]() mutable { Engine::SystemPopup::Show(std::move(spec)); });
        return;
    }

    const std::array<bool, kRoles> present = {spec.labels[0].has_value(), spec.labels[1].has_value(), spec.labels[2].has_value()};
    const std::optional<Engine::PopupButton> answer = HeadlessAnswer(_options.popupAnswer, present);
    // With no label at all there is nothing to press, so the popup is only logged and no callback
    // runs.
    if (!answer) {
        Engine::Debug::Log("QKActivity: popup \"" + spec.title + "\" has no button and stays open");
        return;
    }
    Engine::Runtime* runtime = Engine::Runtime::Instance();
    // Nothing would run a posted answer without a live main loop, so it is dropped with a warning.
    if (!runtime || runtime->HasQuit()) {
        Engine::Debug::LogWarning("QKActivity: popup \"" + spec.title + "\" is not answered: no running runtime");
        return;
    }
    // On the next frame, after the Java call has returned, as a player's press would come.
    runtime->MainThread().Post([title = spec.title, role = *answer, proxy = proxies[static_cast<int>(*answer)]] {
        Engine::Debug::Log("QKActivity: popup \"" + title + "\" answered " + RoleName(role));
        Press(proxy);
    });
}

void DesktopActivity::SetVisibilityCallback(std::shared_ptr<Engine::AndroidJavaProxy> callback) {
    // Stored before the runtime is looked at, so a later registration replaces the earlier
    // callback, and a null one silences the reports.
    _visibilityCallback = std::move(callback);
    Engine::Runtime* runtime = Engine::Runtime::Instance();
    // The handlers are added once per runtime; a second registration only swaps the callback, or
    // each pause would be reported twice. Without a runtime the callback is merely kept, and
    // following starts with a later call that finds one.
    if (!runtime || runtime == _followed) return;
    // The handler holds the activity weakly: the bridge may drop it while the runtime lives.
    std::weak_ptr<DesktopActivity> self = weak_from_this();
    runtime->ApplicationPaused().Add(Engine::Delegate<void(bool)>::Keyed(this, [self](bool paused) {
        if (std::shared_ptr<DesktopActivity> activity = self.lock()) activity->OnPaused(paused);
    }));
    // A phone's activity goes out of view before it ends: closing the window or the end of a
    // run is the player leaving the app.
    runtime->ApplicationQuitting().Add(Engine::Delegate<void()>::Keyed(this, [self] {
        if (std::shared_ptr<DesktopActivity> activity = self.lock()) activity->OnPaused(true);
    }));
    // Marks this runtime as followed, which both the early return above and the destructor go by.
    _followed = runtime;
}

void DesktopActivity::OnPaused(bool paused) {
    // Hold the proxy: its callback may register another one in its place.
    std::shared_ptr<Engine::AndroidJavaProxy> callback = _visibilityCallback;
    if (!callback) return;
    // The callback is told whether the app is visible, the opposite of paused: a pause sends
    // false, a return sends true, and quitting, which arrives as paused, sends false.
    Engine::GuardedCall("QKActivity visibility callback",
                        [&] { callback->Invoke(CALLBACK_METHOD, {Engine::JavaValue(!paused)}); });
}

// Takes the asked button if the popup has it, else the first present one in the order Positive,
// Negative, Neutral. Asked for Neutral with only Negative and Positive present, it answers
// Positive; with none present, it gives no answer.
std::optional<Engine::PopupButton> DesktopActivity::HeadlessAnswer(Engine::PopupButton asked, const std::array<bool, 3>& present) {
    if (present[static_cast<int>(asked)]) return asked;
    for (Engine::PopupButton role : {Engine::PopupButton::Positive, Engine::PopupButton::Negative, Engine::PopupButton::Neutral})
        if (present[static_cast<int>(role)]) return role;
    return std::nullopt;
}

std::optional<Engine::PopupButton> DesktopActivity::ParsePopupAnswer(std::string_view name) {
    std::string lower(name);
    // The cast to unsigned char is needed because tolower is undefined for negative values other
    // than EOF, which a plain char can hold.
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // The whole name must match, in any letter case: "Negative" is accepted, while "neg" or a name
    // with spaces around it gives no answer.
    for (Engine::PopupButton role : {Engine::PopupButton::Positive, Engine::PopupButton::Negative, Engine::PopupButton::Neutral})
        if (lower == RoleName(role)) return role;
    return std::nullopt;
}

} // namespace QKDesktop
