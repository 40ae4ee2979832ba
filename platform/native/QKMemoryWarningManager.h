// The low-memory warning of the platform, as an event the game can follow. Nothing on this
// platform raises it; the operations stay so that callers can be built against them.
#pragma once

#include "engine/core/Event.h"

// Static; main thread only. The event and the started flag are kept per runtime.
class QKMemoryWarningManager {
public:
    using Callback = Engine::Event<>::DelegateType;

    QKMemoryWarningManager() = delete;

    // Raised by MemoryWarningCallback.
    static Engine::Event<>& OnMemoryWarning();
    // Whether a callback was ever registered or unregistered in this runtime.
    static bool Initialized();

    // Marks the manager started, then adds (removes) the callback on OnMemoryWarning.
    static void RegisterMemoryWarning(const Callback& callback);
    static void UnregisterMemoryWarning(const Callback& callback);

    // The platform's warning: raises OnMemoryWarning.
    static void MemoryWarningCallback();
};
