// The desktop activity's popup in a real window: the bridge call opens the engine's dialog
// because a window is open, and a mouse click through the window's event pump on a button
// calls that button's callback. It runs on SDL's offscreen video driver with pushed events;
// with VELMORA_POPUP_CLICK_SECONDS set it uses the display instead, prints where the buttons
// are in window coordinates and waits that long for a real click (e.g. from xdotool).
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/app/Screen.h"
#include "engine/java/AndroidJavaClass.h"
#include "engine/java/JavaBridge.h"
#include "engine/platform/DesktopLoop.h"
#include "engine/platform/Window.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderBackend.h"
#include "engine/runtime/Harness.h"
#include "engine/ui/SystemPopup.h"
#include "platform/desktop/DesktopActivity.h"
#include "support/GLDriverPin.h"

// With DISPLAY set, starting SDL's video opens its D-Bus connection, whose buffer libdbus
// keeps for the life of the process; the leak checker is told it is not ours.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }

namespace {

using Engine::PopupButton;
using QKDesktop::DesktopActivity;

class DesktopActivityWindow : public ::testing::Test {
protected:
    static constexpr int kWidth = 540, kHeight = 960;

    void SetUp() override {
        const char* wait = std::getenv("VELMORA_POPUP_CLICK_SECONDS");
        clickSeconds = wait ? std::atof(wait) : 0.0;
        if (clickSeconds <= 0) setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
        Engine::WindowOptions options;
        options.width = kWidth;
        options.height = kHeight;
        options.vsync = false;
        auto backend = Engine::RenderBackend::CreateWindowed(options);
        if (!backend) GTEST_SKIP() << "no GL ES 3.0 window can be made here";
        Engine::Graphics::SetBackend(std::move(backend));
        TestSupport::PinGLDriver();
        Engine::JavaBridge::RegisterClass(DesktopActivity::CLASS_NAME, std::make_shared<DesktopActivity>(DesktopActivity::Options{}));
    }
    void TearDown() override {
        Engine::JavaBridge::Reset();
        Engine::Graphics::SetBackend(nullptr);
        unsetenv("SDL_VIDEODRIVER");
    }

    // A callback object of the plugin set's interface that counts its calls into `count`.
    static std::shared_ptr<Engine::AndroidJavaProxy> Counter(int& count) {
        auto proxy = std::make_shared<Engine::AndroidJavaProxy>("com.trandle.QKActivity.ITrandleCallback");
        proxy->On("OnCallback", [&count](const std::vector<Engine::JavaValue>&) { ++count; });
        return proxy;
    }

    // The centre of a role's button in window coordinates (origin at the top left).
    static SDL_Point WindowPoint(PopupButton role) {
        const Engine::Vector2 center = Engine::SystemPopup::ButtonRect(role)->Center();
        return {static_cast<int>(center.x), Engine::Screen::Height() - static_cast<int>(center.y)};
    }

    void PushClick(SDL_Point at) {
        for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
            SDL_Event event{};
            event.type = type;
            event.button.button = SDL_BUTTON_LEFT;
            event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            event.button.x = at.x;
            event.button.y = at.y;
            ASSERT_EQ(SDL_PushEvent(&event), 1);
            Engine::RunDesktopLoop(harness.GetRuntime(), *Engine::Graphics::GetWindow(), {2, 0});
        }
    }

    Engine::Harness harness;
    double clickSeconds = 0;
};

TEST_F(DesktopActivityWindow, DesktopActivity_ClickOnAButtonInTheWindowCallsItsCallback) {
    int accept = 0, decline = 0, terms = 0;
    Engine::AndroidJavaClass(DesktopActivity::CLASS_NAME)
        .CallStatic("QKActivityShowPopup", "Your data, your choice", "May we and our partners use your data to show you ads?",
                    false, std::vector<std::optional<std::string>>{"ACCEPT", "DECLINE", "Terms of Use"}, Counter(accept),
                    Counter(decline), Counter(terms), true);
    ASSERT_TRUE(Engine::SystemPopup::IsShowing()) << "a window is open, so the player answers";
    Engine::Window* window = Engine::Graphics::GetWindow();
    Engine::RunDesktopLoop(harness.GetRuntime(), *window, {3, 0});
    if (const char* folder = std::getenv("VELMORA_SHOT_DIR")) {
        Engine::Graphics::CaptureScreenshot(std::string(folder) + "/desktop-popup-window.png");
        Engine::RunDesktopLoop(harness.GetRuntime(), *window, {1, 0});
    }

    if (clickSeconds > 0) {
        for (PopupButton role : {PopupButton::Positive, PopupButton::Negative, PopupButton::Neutral}) {
            const SDL_Point at = WindowPoint(role);
            std::printf("button %d at %d %d\n", static_cast<int>(role), at.x, at.y);
        }
        std::fflush(stdout);
        const double until = SDL_GetTicks() / 1000.0 + clickSeconds;
        while (accept + decline + terms == 0 && SDL_GetTicks() / 1000.0 < until)
            Engine::RunDesktopLoop(harness.GetRuntime(), *window, {1, 0});
        std::printf("answered: accept %d, decline %d, terms %d\n", accept, decline, terms);
        EXPECT_EQ(accept + decline + terms, 1);
        return;
    }

    PushClick(WindowPoint(PopupButton::Negative));
    EXPECT_EQ(decline, 1);
    EXPECT_EQ(accept + terms, 0);
    EXPECT_FALSE(Engine::SystemPopup::IsShowing());
}

} // namespace
