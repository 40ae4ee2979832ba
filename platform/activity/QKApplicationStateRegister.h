// Turns the activity's visibility changes into the game-wide OnApplicationEnteredBackground:
// true when the app went to the background, false when it came back.
#pragma once

#include "engine/core/Event.h"

// Static; its subscription and event are kept with the runtime. Main thread only.
class QKApplicationStateRegister {
public:
    QKApplicationStateRegister() = delete;

    // Subscribes ApplicationChangedState to QKActivity's visibility changes. A second call adds
    // no second subscription, so each change is relayed once. When the Java side cannot be
    // reached the error reaches the caller and a later call tries again.
    static void Initialize();
    // Raises OnApplicationEnteredBackground with !visible.
    static void ApplicationChangedState(bool visible);
    // Raised with true when the app went to the background, false when it returned; the
    // subscribers run within the Java side's report.
    static Engine::Event<bool>& OnApplicationEnteredBackground();
};
