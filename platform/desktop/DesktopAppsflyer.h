// The desktop's AppsFlyer class of the native plugin set: an SDK without a network. It keeps
// an id for this install and accepts the start, the consent answer and events, which only the
// bridge's call log records.
#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "engine/java/JavaClassHandler.h"
#include "engine/java/JavaValue.h"

namespace QKDesktop {

// "com.trandle.QKAppsflyerManager.QKAppsflyerManager" on the desktop. Safe from any thread.
//   "QKAppsflyerInit" (String, boolean), "QKAppsflyerSetUserConsent" (boolean) and
//     "QKAppsflyerLogRichEvent" (String, int, String[] or null, String[] or null, the count
//     matching the arrays) answer null.
//   "QKAppsflyerGetUserID" (): the install's id, made at random on the first request and kept
//     in the data folder's USER_ID_FILE, read back by later runs.
// Other argument lists fail as Java would, and other methods do not exist.
class DesktopAppsflyer final : public Engine::JavaClassHandler {
public:
    static constexpr const char* JAVA_CLASS = "com.trandle.QKAppsflyerManager.QKAppsflyerManager";
    static constexpr const char* USER_ID_FILE = "appsflyer_uid";

    Engine::JavaValue CallStatic(const std::string& method, const std::vector<Engine::JavaValue>& args) override;

private:
    std::string UserId();

    std::mutex _mutex;
    // The id and the file it was kept in (another data folder has its own id).
    std::string _userId;
    std::string _userIdFile;
};

} // namespace QKDesktop
