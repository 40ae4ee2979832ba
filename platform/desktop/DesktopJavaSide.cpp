/*
 * Prepares the Java bridge for a desktop run: it turns call logging on if asked, then registers
 * the handlers and hands each the options that shape its answers. The location, ad mediation and
 * Play Games classes go through their own Register functions; the others are constructed here.
 */
#include "platform/desktop/DesktopJavaSide.h"

#include <memory>

#include "engine/java/JavaBridge.h"
#include "platform/desktop/DesktopActivity.h"
#include "platform/desktop/DesktopAppsflyer.h"
#include "platform/desktop/DesktopEeaLocation.h"
#include "platform/desktop/DesktopFacebook.h"
#include "platform/desktop/DesktopFirebase.h"
#include "platform/desktop/DesktopIronSource.h"
#include "platform/desktop/DesktopLocalNotifications.h"
#include "platform/desktop/DesktopShareDialog.h"
#include "platform/desktop/DesktopNotifications.h"
#include "platform/desktop/DesktopNativeDialogs.h"
#include "platform/desktop/DesktopPlayGames.h"
#include "platform/desktop/DesktopTapdaq.h"
#include "platform/desktop/DesktopVibration.h"
#include "platform/desktop/DesktopVideoRecorderHelper.h"

namespace QKDesktop {

void RegisterDesktopJavaSide(const DesktopJavaOptions& options) {
    // Logging is switched on before the registrations. A false option leaves the bridge's log
    // settings as they are and does not switch them off.
    if (options.callLog) {
        Engine::JavaBridge::SetCallLog(true);
        Engine::JavaBridge::SetCallLogEcho(true);
    }
    Engine::JavaBridge::RegisterClass(DesktopVibration::JAVA_CLASS, std::make_shared<DesktopVibration>());
    RegisterDesktopEeaLocation(options.inEea);
    RegisterDesktopIronSource(options.videoOutcome);
    Engine::JavaBridge::RegisterClass(DesktopFirebase::JAVA_CLASS, std::make_shared<DesktopFirebase>());
    DesktopActivity::Options activity;
    // The same answer goes to the activity here and to the alert dialog below, so both kinds of
    // popup are answered alike in a run without a window.
    activity.popupAnswer = options.popupAnswer;
    Engine::JavaBridge::RegisterClass(DesktopActivity::CLASS_NAME, std::make_shared<DesktopActivity>(activity));
    Engine::JavaBridge::RegisterClass(DesktopAppsflyer::JAVA_CLASS, std::make_shared<DesktopAppsflyer>());
    Engine::JavaBridge::RegisterClass(DesktopFacebook::JAVA_CLASS, std::make_shared<DesktopFacebook>());
    Engine::JavaBridge::RegisterClass(DesktopShareDialog::JAVA_CLASS,
                                      std::make_shared<DesktopShareDialog>(options.picturesDir));
    Engine::JavaBridge::RegisterClass(DesktopLocalNotifications::JAVA_CLASS,
                                      std::make_shared<DesktopLocalNotifications>());
    Engine::JavaBridge::RegisterClass(DesktopNotifications::JAVA_CLASS, std::make_shared<DesktopNotifications>());
    DesktopAlertDialog::Options alert;
    // The windowed option stays unset, so the dialog checks for an open window at each show and
    // not once at registration.
    alert.popupAnswer = options.popupAnswer;
    Engine::JavaBridge::RegisterClass(DesktopAlertDialog::CLASS_NAME, std::make_shared<DesktopAlertDialog>(alert));
    Engine::JavaBridge::RegisterClass(DesktopToastsManager::CLASS_NAME, std::make_shared<DesktopToastsManager>());
    Engine::JavaBridge::RegisterClass(DesktopVideoRecorderHelper::CLASS_NAME, std::make_shared<DesktopVideoRecorderHelper>());
    Engine::JavaBridge::RegisterClass(DesktopTapdaq::JAVA_CLASS, std::make_shared<DesktopTapdaq>());
    Engine::JavaBridge::RegisterClass(DesktopPromoFetch::JAVA_CLASS, std::make_shared<DesktopPromoFetch>());
    // One call covers three Java class names that share a handler. The option takes effect in
    // debug builds only.
    RegisterDesktopPlayGames(options.playGamesTestPlayer);
}

} // namespace QKDesktop
