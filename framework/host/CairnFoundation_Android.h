// The foundation on Android: it drives the framework's Java side
// ("org.cairn.foundation.Foundation" and "org.cairn.foundation.Log") for the native start,
// the storage folders, the settings page, the log level and permission requests.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/java/AndroidJavaClass.h"
#include "engine/java/AndroidJavaProxy.h"
#include "framework/android/FoundationJavaSide.h"
#include "framework/host/CairnFoundation.h"

namespace Cairn {

// Foundation backed by the framework's Java classes.
class CairnFoundation_Android final : public CairnFoundation {
public:
    static constexpr const char* FOUNDATION_CLASS = Android::FoundationJava::CLASS;
    static constexpr const char* LOG_CLASS = Android::LogJava::CLASS;
    static constexpr const char* MESSAGE_HANDLER_INTERFACE = Android::FoundationJava::MESSAGE_HANDLER_INTERFACE;

    // Reads a permission reply: the integer code of each member of the JSON object `message`,
    // in order (a member holding no integer reads as `notACode`), or none when the text is not
    // a JSON object. Registered for the run by the storage folder, whose JSON model reads it
    // (PermissionReplyReader::Register); a handler takes the one registered when it is made
    // (on the main thread), since Java may answer from any thread. Without one a reply logs
    // the error "CairnFoundation_Android: no reply reader is registered" and reads as bad.
    using ReplyReader = std::optional<std::vector<int>> (*)(const std::string& message, int notACode);

    // The Java side's answer to a permission request. Java may call it from any thread;
    // the game's callback only ever runs on the main loop.
    class RequestPermissionsHandler final : public Engine::AndroidJavaProxy {
    public:
        explicit RequestPermissionsHandler(PermissionCallback callback);

        // Reads the reply, a JSON object of per-permission codes: any 2 (denied) answers
        // Denied, else any 0 answers Unauthorized, else Granted (an empty object too).
        // A reply that is not a JSON object is logged and answered Denied. Without a
        // callback nothing is answered.
        void onComplete(const std::string& message);

    protected:
        Engine::JavaValue OnInvoke(const std::string& method, const std::vector<Engine::JavaValue>& args) override;

    private:
        // Calls the callback now on the main thread, else posts it to the main loop.
        void Answer(NativePermissionStatus status) const;

        PermissionCallback _callback;
        ReplyReader _readReply;
    };

    // Sets the run's reply reader (see ReplyReader).
    static void SetReplyReader(ReplyReader reader);

    CairnFoundation_Android() = default;

    // A new handle to the Java log class on each call. Java errors reach the caller.
    Cairn::LogLevel LogLevel() const override;
    void SetLogLevel(Cairn::LogLevel level) override;

    // Asked of the Java side, without the native-start check; a Java null reads as empty.
    std::string InternalStoragePath() const override;
    std::string ExternalStoragePath() const override;

protected:
    void StartImpl() override;
    void ShowApplicationSettingsImpl() override;
    void RequestPermissionImpl(NativePermission permission, PermissionCallback callback) override;

    void Awake() override;

private:
    // The handle made on wake; made again when that failed, so a missing class is reported
    // as such by the call that needs it.
    Engine::AndroidJavaClass& FoundationClass() const;

    mutable std::unique_ptr<Engine::AndroidJavaClass> _foundationClass;
};

} // namespace Cairn
