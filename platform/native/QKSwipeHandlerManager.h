// The plugin set's edge-swipe history: what the platform reports of the player's system swipe
// gestures. This platform reports none; the operations stay so that callers can be built
// against them.
#pragma once

#include <string>

// Static; main thread only.
class QKSwipeHandlerManager {
public:
    QKSwipeHandlerManager() = delete;

    // The per-frame step: nothing on this platform.
    static void Update();
    // The oldest swipe not yet read: always the empty text on this platform.
    static std::string PopHistory();
};
