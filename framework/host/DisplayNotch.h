// Whether the display has a notch or cut-out that screens must keep their controls away from.
#pragma once

namespace Cairn {

// Static; main thread only.
class DisplayNotch {
public:
    DisplayNotch() = delete;

    // True when the screen's safe area is shorter than the screen.
    static bool IsExist();
};

} // namespace Cairn
