// The desktop's EEA class: answers the EEA request as the plugin set's class would, with a
// location chosen on the command line (--eea yes|no), a short while after the request, on the
// main loop.
#pragma once

#include <string>
#include <vector>

#include "engine/java/JavaClassHandler.h"
#include "engine/java/JavaValue.h"

namespace QKDesktop {

// "com.trandle.QKEeaLocationManager.QKEeaLocationManager" on the desktop.
//   "QKEEALocationManagerRequestLocation" (publisher id, longest wait, callback proxy): calls
//     the proxy's "OnCallback" with the chosen answer ANSWER_DELAY_SECONDS of unscaled time
//     later, in the runtime's early-frame hook (never inside the call); each request gets its
//     own answer. Without a runtime nothing is answered.
//   "QKEEALocationManagerIsLocationInEEAOrUknown": the chosen answer once one was given,
//     true (unknown) before.
//   "QKEEALocationManagerIsLocationReceived": whether an answer was given in this run.
// Other methods throw NoSuchMethodError.
class DesktopEeaLocation : public Engine::JavaClassHandler {
public:
    static constexpr const char* JAVA_CLASS_NAME = "com.trandle.QKEeaLocationManager.QKEeaLocationManager";
    static constexpr float ANSWER_DELAY_SECONDS = 0.5f;

    // `inEea`: the answer every request gets.
    explicit DesktopEeaLocation(bool inEea) : _inEea(inEea) {}

    Engine::JavaValue CallStatic(const std::string& method, const std::vector<Engine::JavaValue>& args) override;

private:
    bool _inEea;
};

// Registers the class with the bridge under JAVA_CLASS_NAME.
void RegisterDesktopEeaLocation(bool inEea);

} // namespace QKDesktop
