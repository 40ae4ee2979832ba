// Screen facts the UI lays itself out by: the headless phone-sized default, the safe area
// kept inside the screen, and the orientation by shape unless one is fixed.
#include "engine/app/Screen.h"

#include <gtest/gtest.h>

#include <limits>

#include "engine/runtime/Harness.h"

namespace {

using Engine::Rect;
using Engine::Screen;
using Engine::ScreenOrientation;

// The screen's size and safe area live in the runtime; each test starts a fresh one.
class ApplicationScreenTest : public ::testing::Test {
protected:
    Engine::Harness harness;
};

void ExpectRect(const Rect& actual, const Rect& expected) {
    EXPECT_FLOAT_EQ(actual.x, expected.x);
    EXPECT_FLOAT_EQ(actual.y, expected.y);
    EXPECT_FLOAT_EQ(actual.width, expected.width);
    EXPECT_FLOAT_EQ(actual.height, expected.height);
}

TEST_F(ApplicationScreenTest, Screen_HeadlessDefaultIsAPortraitPhoneWithAFullSafeArea) {
    EXPECT_EQ(Screen::Width(), 1080);
    EXPECT_EQ(Screen::Height(), 1920);
    EXPECT_EQ(Screen::Orientation(), ScreenOrientation::Portrait);
    ExpectRect(Screen::SafeArea(), Rect(0, 0, 1080, 1920));
}

TEST_F(ApplicationScreenTest, Screen_SafeAreaIsClippedToTheScreen) {
    Screen::SetResolutionForTests(1080, 2340, Rect(0, 100, 1080, 2400));
    ExpectRect(Screen::SafeArea(), Rect(0, 100, 1080, 2240));
    Screen::SetSafeArea(Rect(-50, -50, -10, 20));
    ExpectRect(Screen::SafeArea(), Rect(0, 0, 0, 0));
    Screen::SetSafeArea(Rect(0, 0, std::numeric_limits<float>::quiet_NaN(), 10));
    ExpectRect(Screen::SafeArea(), Rect(0, 0, 1080, 2340));
}

TEST_F(ApplicationScreenTest, Screen_NewSizeResetsSafeAreaAndIgnoresAMinimisedWindow) {
    Screen::SetResolutionForTests(1080, 2340, Rect(0, 100, 1080, 2100));
    Screen::SetSize(1920, 1080);
    ExpectRect(Screen::SafeArea(), Rect(0, 0, 1920, 1080));
    EXPECT_EQ(Screen::Orientation(), ScreenOrientation::LandscapeLeft);
    Screen::SetSize(0, 0);
    EXPECT_EQ(Screen::Width(), 1920);
    EXPECT_EQ(Screen::Height(), 1080);
}

TEST_F(ApplicationScreenTest, Screen_FixedOrientationHoldsUntilAutoRotationIsAsked) {
    Screen::SetOrientation(ScreenOrientation::PortraitUpsideDown);
    Screen::SetSize(1920, 1080);
    EXPECT_EQ(Screen::Orientation(), ScreenOrientation::PortraitUpsideDown);
    Screen::SetOrientation(ScreenOrientation::AutoRotation);
    EXPECT_EQ(Screen::Orientation(), ScreenOrientation::LandscapeLeft);
}

} // namespace
