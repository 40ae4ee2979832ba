#include "platform/desktop/DesktopJavaSide.h"

#include "engine/java/JavaBridge.h"

namespace QKDesktop {

void RegisterDesktopJavaSide(const DesktopJavaOptions& options) {
    if (options.callLog) {
        Engine::JavaBridge::SetCallLog(true);
        Engine::JavaBridge::SetCallLogEcho(true);
    }
}

} // namespace QKDesktop
