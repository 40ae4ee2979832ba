// The desktop's Firebase class of the native plugin set: a phone on which the SDK runs
// without a network. Remote-config reads answer the defaults given at start, the fetch after
// start fails, the instance id is this installation's own, and analytics calls go nowhere:
// they are only in the bridge's call log.
#pragma once

#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "engine/java/JavaClassHandler.h"
#include "engine/java/JavaValue.h"

namespace QKDesktop {

// "com.trandle.QKFirebaseManager.QKFirebaseManager" on the desktop.
//   "QKFirebaseInit" (long, boolean, proxy, int n, String[] keys, String[] values): keeps the
//     first n keys and values as the remote-config defaults (a later start replaces them), then
//     calls the proxy's "OnCallback" with Failure (2) from the main-thread queue, after the
//     call has returned; without a runtime nothing is answered.
//   "QKFirebaseFetchInstanceId" (proxy): the same way, answers INSTANCE_ID_KEY's id, made on
//     the first request and kept in the engine's preferences (saved at once).
//   The remote-config reads (String key): the key's default read as int, float, boolean or
//     String; a key without one, or a default that does not read as the kind, answers 0, 0.0,
//     false or "".
//   "QKFirebaseSetUserConsent" (boolean), "QKFirebaseLogEvent" (String),
//     "QKFirebaseLogEventInt" (String, int), "QKFirebaseLogEventParams" (String, String),
//     "QKFirebaseSetUserProperty" and "QKFirebaseSetCurrentScreen" (String, String): taken;
//     a parameter text that does not read back is logged as a warning.
// A call with other arguments fails as Java would; other methods do not exist. Safe from any
// thread; the answers run on the main thread.
class DesktopFirebase final : public Engine::JavaClassHandler {
public:
    static constexpr const char* JAVA_CLASS = "com.trandle.QKFirebaseManager.QKFirebaseManager";
    // The preference that keeps the installation's instance id.
    static constexpr const char* INSTANCE_ID_KEY = "desktop_firebase_instance_id";
    // RemoteConfigFetchStatus::Failure: there is no network to fetch from.
    static constexpr int FETCH_FAILURE = 2;

    Engine::JavaValue CallStatic(const std::string& method, const std::vector<Engine::JavaValue>& args) override;

    // The installation's instance id: the stored one, or a new random one (32 hex digits,
    // not derived from anything on the machine) stored and saved at once. Main thread only.
    static std::string InstanceId();

    // Remote-config value reads of a default's text, as the SDK reads them.
    static int ReadInt(const std::string& text);
    static float ReadFloat(const std::string& text);
    // "1", "true", "t", "yes", "y", "on" are true, in any letter case; anything else false.
    static bool ReadBool(const std::string& text);

private:
    std::string DefaultOf(const std::string& key) const;

    mutable std::mutex _mutex;
    std::map<std::string, std::string> _defaults;
};

} // namespace QKDesktop
