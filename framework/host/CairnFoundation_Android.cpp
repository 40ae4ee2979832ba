/*
 * Forwards the foundation's platform calls to static methods of two Java classes and carries
 * permission replies back. A gallery request wraps the caller's callback in a proxy; when Java
 * invokes its onComplete, the registered reader turns the text into codes, the codes are folded
 * into one status, and that status goes to the callback. The reader has to be registered before
 * the request is made, because the proxy copies it on construction. One cached handle serves the
 * foundation class, while each log level call makes its own.
 */
#include "framework/host/CairnFoundation_Android.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/ServiceState.h"
#include "framework/profiles/AppProfile.h"
#include "framework/profiles/GooglePlayAppProfile.h"

namespace Cairn {

namespace {

// Per-permission codes in the Java side's reply.
constexpr int JAVA_PERMISSION_REFUSED = 0;
constexpr int JAVA_PERMISSION_DENIED = 2;
// What a member that holds no integer reads as: a code that changes nothing.
constexpr int NOT_A_CODE = -1;

// The run's reply reader, registered by the storage folder.
struct ReplyReaderSlot {
    // Null until SetReplyReader runs. It is a plain function pointer, so a handler copies it
    // without owning anything.
    CairnFoundation_Android::ReplyReader reader = nullptr;
};

} // namespace

// ---------------------------------------------------------------------------------------
// RequestPermissionsHandler
// ---------------------------------------------------------------------------------------

void CairnFoundation_Android::SetReplyReader(ReplyReader reader) { Engine::ServiceState<ReplyReaderSlot>().reader = reader; }

CairnFoundation_Android::RequestPermissionsHandler::RequestPermissionsHandler(PermissionCallback callback)
    : Engine::AndroidJavaProxy(MESSAGE_HANDLER_INTERFACE), _callback(std::move(callback)),
      _readReply(Engine::ServiceState<ReplyReaderSlot>().reader) {}

Engine::JavaValue CairnFoundation_Android::RequestPermissionsHandler::OnInvoke(
    const std::string& method, const std::vector<Engine::JavaValue>& args) {
    // The method name arrives as text, so renaming the C++ method alone does not change what Java
    // has to call. A call without arguments passes an empty message on to the reader.
    if (method == "onComplete") {
        onComplete(args.empty() ? std::string() : args.front().AsString());
        return {};
    }
    return Engine::AndroidJavaProxy::OnInvoke(method, args);
}

void CairnFoundation_Android::RequestPermissionsHandler::onComplete(const std::string& message) {
    Engine::Debug::Log(">>>>> CairnFoundation_Android onComplete");
    if (!_callback) return;

    if (!_readReply) Engine::Debug::LogError("CairnFoundation_Android: no reply reader is registered");
    // A missing reader and an unreadable message both end as no codes and share the failure path
    // below, so a missing reader logs two errors.
    const std::optional<std::vector<int>> codes = _readReply ? _readReply(message, NOT_A_CODE) : std::nullopt;
    if (!codes) {
        Engine::Debug::LogError(">>>>> Failed to parse json");
        // A caller waiting for the answer must get one; an unreadable reply grants nothing.
        Answer(NativePermissionStatus::Denied);
        return;
    }

    NativePermissionStatus status = NativePermissionStatus::Granted;
    // A refused code does not end the scan, since a later denied one outranks it: codes 0, 2 give
    // Unauthorized and then Denied, while 0, 1 stay at Unauthorized.
    for (const int code : *codes) {
        if (code == JAVA_PERMISSION_REFUSED) {
            status = NativePermissionStatus::Unauthorized;
        } else if (code == JAVA_PERMISSION_DENIED) {
            status = NativePermissionStatus::Denied;
            // Stopping here keeps Denied final; with codes 2, 0 the second would otherwise turn it
            // into Unauthorized.
            break;
        }
    }

    Engine::Debug::Log(">>>>> CairnFoundation_Android onComplete Finish");
    Answer(status);
}

// Expects a callback that is not empty, which onComplete checks first. With no runtime there is no
// loop to post to, so the callback is called directly.
void CairnFoundation_Android::RequestPermissionsHandler::Answer(NativePermissionStatus status) const {
    Engine::Runtime* runtime = Engine::Runtime::Instance();
    if (!runtime || runtime->MainThread().IsMainThread()) {
        _callback(status);
        return;
    }
    // The task takes its own copy of the callback, so it does not need this handler to be alive
    // when it runs.
    runtime->MainThread().Post([callback = _callback, status] { callback(status); });
}

// ---------------------------------------------------------------------------------------
// CairnFoundation_Android
// ---------------------------------------------------------------------------------------

Engine::AndroidJavaClass& CairnFoundation_Android::FoundationClass() const {
    // The pointer is mutable so that const calls, such as the storage paths, can make the handle
    // on first use.
    if (!_foundationClass) _foundationClass = std::make_unique<Engine::AndroidJavaClass>(FOUNDATION_CLASS);
    return *_foundationClass;
}

void CairnFoundation_Android::Awake() {
    Engine::Debug::Log(">>>>> CairnFoundation_Android Awake");
    FoundationClass();
}

void CairnFoundation_Android::StartImpl() {
    Engine::Debug::Log(">>>>> CairnFoundation_Android StartImpl");
    const std::unique_ptr<GooglePlayAppProfile> profile = AppProfile::GooglePlay();
    // The authorities are handed over before the start call. A std::exception from any step here
    // is caught by RunStage1, which logs it and leaves the native part marked as not started.
    FoundationClass().CallStatic(Android::FoundationJava::METHOD_SET_SHARED_FILE_PROVIDER_AUTHORITIES, profile->GetSharedFilesProviderAuthorities());
    FoundationClass().CallStatic(Android::FoundationJava::METHOD_START);
}

void CairnFoundation_Android::ShowApplicationSettingsImpl() { FoundationClass().CallStatic(Android::FoundationJava::METHOD_OPEN_APPLICATION_SETTINGS); }

void CairnFoundation_Android::RequestPermissionImpl(NativePermission permission, PermissionCallback callback) {
    Engine::Debug::Log(">>>>> CairnFoundation_Android RequestPermissionImpl start");
    switch (permission) {
    case NativePermission::None:
    case NativePermission::LocalNotifications:
        // These need no Java request, so the callback runs inside the caller's own call, before
        // RequestPermission returns.
        if (callback) callback(NativePermissionStatus::Granted);
        return;
    case NativePermission::Gallery: {
        std::vector<std::string> permissions{"android.permission.WRITE_EXTERNAL_STORAGE"};
        // The callback moves into the handler and must not be used after this line; its answer
        // comes through onComplete.
        auto handler = std::make_shared<RequestPermissionsHandler>(std::move(callback));
        FoundationClass().CallStatic(Android::FoundationJava::METHOD_REQUEST_PERMISSIONS, std::move(permissions), handler);
        Engine::Debug::Log(">>>>> CairnFoundation_Android RequestPermissionImpl finish");
        return;
    }
    }
    // Reached for a value that no case above handles; it is logged and answered at once, so the
    // caller still gets a reply.
    Engine::Debug::LogWarningFormat("Failed to associate permission '{0}' with native permissions.",
                                    static_cast<int>(permission));
    if (callback) callback(NativePermissionStatus::Granted);
}

Cairn::LogLevel CairnFoundation_Android::LogLevel() const {
    Engine::AndroidJavaClass logClass(LOG_CLASS);
    // The plain casts here and in SetLogLevel rely on the enum having the same numbers as the Java
    // levels; renumbering one side alone would silently shift them.
    return static_cast<Cairn::LogLevel>(logClass.CallStatic<int>(Android::LogJava::METHOD_GET_LEVEL));
}

void CairnFoundation_Android::SetLogLevel(Cairn::LogLevel level) {
    Engine::AndroidJavaClass logClass(LOG_CLASS);
    logClass.CallStatic(Android::LogJava::METHOD_SET_LEVEL, static_cast<int>(level));
}

// Replaces the checked version of the parent class, so it can be asked before stage 1 has run.
std::string CairnFoundation_Android::InternalStoragePath() const {
    return FoundationClass().CallStaticString(Android::FoundationJava::METHOD_GET_INTERNAL_STORAGE_PATH).value_or(std::string());
}

std::string CairnFoundation_Android::ExternalStoragePath() const {
    return FoundationClass().CallStaticString(Android::FoundationJava::METHOD_GET_EXTERNAL_STORAGE_PATH).value_or(std::string());
}

} // namespace Cairn
