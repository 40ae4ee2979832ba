// The desktop's Facebook class of the native plugin set: an SDK on a device without a network
// and without a Facebook account, so nobody is ever logged in.
#pragma once

#include <string>
#include <vector>

#include "engine/java/JavaClassHandler.h"
#include "engine/java/JavaValue.h"

namespace QKDesktop {

// "com.trandle.QKFacebookManager.QKFacebookManager" on the desktop.
//   "QKFacebookLogin" (login proxy) and "QKFacebookLoginWithGetData" (login proxy, three
//     nulls, token proxy): the login is cancelled; the login proxy gets false on the next
//     frame, through the main-thread queue, never inside the call. The token proxy gets
//     nothing.
//   "QKFacebookLogout" (login proxy): the proxy gets false on the next frame.
//   "QKFacebookIsLogin" (): false.
//   "QKFacebookGetCurrentUserToken" (token proxy): nothing is answered, as no one is
//     logged in and there is no token.
//   "QKFacebookInit" (String, String, String), "QKFacebookLogEvent" (String, double, int,
//     String[] or null, String[] or null) and "QKFacebookLogEventWithEmptyValue" (String, int,
//     String[] or null, String[] or null) answer null; only the bridge's call log keeps them.
// Other argument lists fail as Java would, and other methods do not exist. Without a running
// runtime the answers are dropped with a warning.
class DesktopFacebook final : public Engine::JavaClassHandler {
public:
    static constexpr const char* JAVA_CLASS = "com.trandle.QKFacebookManager.QKFacebookManager";

    Engine::JavaValue CallStatic(const std::string& method, const std::vector<Engine::JavaValue>& args) override;
};

} // namespace QKDesktop
