// Device facts that screens ask by the names of the phones that brought them in: a display
// cut-out and a haptic engine.
#pragma once

namespace Cairn {

// Static; main thread only.
class iPhone {
public:
    iPhone() = delete;

    // Whether the display has a notch or cut-out (DisplayNotch::IsExist).
    static bool IsIPhoneX();
    // Whether the device has a haptic engine (Haptic::IsAvailable; false on this platform).
    static bool IsTapticAvailable();
};

} // namespace Cairn
