// Whether the display has a notch or cut-out that screens must keep their controls away from.
#pragma once

namespace Cairn {

// Static; main thread only.
class DisplayNotch {
public:
    // The name of the editor's notch simulation buffer; not read by the game.
    static constexpr const char* BUFFER_NAME = "iPhoneX";

    DisplayNotch() = delete;

    // True when the screen's safe area is shorter than the screen.
    static bool IsExist();
};

} // namespace Cairn
