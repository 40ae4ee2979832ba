// The display's notch read from the safe area, and the device facts that follow from it.
#include <gtest/gtest.h>

#include "engine/app/Screen.h"
#include "engine/runtime/Harness.h"
#include "framework/host/DisplayNotch.h"
#include "framework/host/iPhone.h"

namespace {

TEST(DisplayNotchTest, DisplayNotch_ASafeAreaShorterThanTheScreenIsANotch) {
    Engine::Harness harness;
    // Sets a known portrait size first, since each safe area is judged against the screen height.
    Engine::Screen::SetSize(1080, 1920);
    struct Case {
        const char* name;
        Engine::Rect safeArea;
        bool notch;
    };
    // Only the height counts: 1840 and 1860 are below 1920, so both are notches wherever the gap
    // lies, while a width of 1000 at full height is not.
    for (const Case& c : {Case{"the full screen", Engine::Rect(0, 0, 1080, 1920), false},
                          Case{"a cut-out at the top", Engine::Rect(0, 0, 1080, 1840), true},
                          Case{"a bar at the bottom", Engine::Rect(0, 60, 1080, 1860), true},
                          Case{"narrower but full height", Engine::Rect(40, 0, 1000, 1920), false}}) {
        SCOPED_TRACE(c.name);
        Engine::Screen::SetSafeArea(c.safeArea);
        EXPECT_EQ(Cairn::DisplayNotch::IsExist(), c.notch);
        // This device check gives the same answer as the notch in all four cases.
        EXPECT_EQ(Cairn::iPhone::IsIPhoneX(), c.notch);
    }
    EXPECT_FALSE(Cairn::iPhone::IsTapticAvailable()) << "no haptic engine on this platform";
}

} // namespace
