// The plugin set's in-app rating popup. Not offered on this platform (the game asks through
// its own rate-us dialog); the operations stay so that callers can be built against them.
#pragma once

// Static; main thread only.
class QKRatePopupManager {
public:
    QKRatePopupManager() = delete;

    // Whether the platform can show its rating popup: false on this platform.
    static bool IsAvalaiblePopUp();
    // Nothing on this platform.
    static void ShowPopUp();
};
