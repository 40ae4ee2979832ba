// The desktop's class of the second interstitial SDK in the native plugin set: an SDK on a
// device without a network, so no interstitial is ever loaded.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/java/JavaClassHandler.h"
#include "engine/java/JavaValue.h"

namespace Engine {
class AndroidJavaProxy;
} // namespace Engine

namespace QKDesktop {

// "com.trandle.QKTapdaqManager.QKTapdaqManager" on the desktop.
//   "QKTapdaqSetUserConsent" (boolean) and "QKTapdaqInit" (String app id, String key,
//     String placement, boolean, boolean) answer null; only the bridge's call log keeps them.
//   "QKTapdaqSetCallbacks" (shown, dismissed, clicked proxies) keeps the proxies.
//   "QKTapdaqIsInterstitialAvailable" (): false.
//   "QKTapdaqShowInterstitial" (): nothing is shown; the shown proxy, when one is kept, gets
//     false on the next frame, through the main-thread queue, never inside the call.
// Other argument lists fail as Java would, and other methods do not exist.
class DesktopTapdaq final : public Engine::JavaClassHandler {
public:
    static constexpr const char* JAVA_CLASS = "com.trandle.QKTapdaqManager.QKTapdaqManager";

    Engine::JavaValue CallStatic(const std::string& method, const std::vector<Engine::JavaValue>& args) override;

private:
    std::shared_ptr<Engine::AndroidJavaProxy> _shown;
};

// "com.trandle.QKPromoFetchManager.QKPromoFetchManager" on the desktop: a fetcher that never
// reaches its service.
//   "QKPromoFetcherLinksRequest" (String address, String token) and
//     "QKPromoFetcherVisitActiveUnit" (int, String) answer null.
//   "QKPromoFetcherActiveUnit" (String placement): null, there is no unit.
// Other argument lists fail as Java would, and other methods do not exist.
class DesktopPromoFetch final : public Engine::JavaClassHandler {
public:
    static constexpr const char* JAVA_CLASS = "com.trandle.QKPromoFetchManager.QKPromoFetchManager";

    Engine::JavaValue CallStatic(const std::string& method, const std::vector<Engine::JavaValue>& args) override;
};

} // namespace QKDesktop
