// The desktop window through SDL's offscreen video driver (no display needed): frames are
// drawn and shown, a screenshot is taken before the frame is shown, the event pump turns
// SDL events into input, focus, pause and quit requests, the window fits the display, and
// a display that shows nothing is told apart from a real one.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>
#include <fstream>
#include <iterator>

#include "RenderFixture.h"
#include "engine/input/Input.h"
#include "engine/platform/DesktopLoop.h"
#include "engine/platform/Window.h"
#include "engine/render/Texture2D.h"
#include "engine/testing/LogCapture.h"
#include "support/GLDriverPin.h"

// With DISPLAY set, starting SDL's video opens its D-Bus connection, whose buffer libdbus
// keeps for the life of the process; the leak checker is told it is not ours.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }

namespace RenderTest {
namespace {

using TestSupport::PinGLDriver;

class RenderWindow : public RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
        WindowOptions options;
        options.width = 64;
        options.height = 64;
        options.vsync = false;
        auto backend = RenderBackend::CreateWindowed(options);
        if (!backend) GTEST_SKIP() << "SDL's offscreen video driver cannot make a GL ES 3.0 context here";
        Graphics::SetBackend(std::move(backend));
        PinGLDriver();
        window = Graphics::GetWindow();
    }
    void TearDown() override {
        RenderFixture::TearDown();
        unsetenv("SDL_VIDEODRIVER");
    }
    static void Push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1); }

    Window* window = nullptr;
};

TEST_F(RenderWindow, Screenshot_IsTakenBeforeTheFrameIsShown) {
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(Screen::Width(), 64);
    MakeCamera(Color(0, 1, 0, 1));
    MakeQuad(kRed, Vector3(), 1.0f);
    const auto path = harness->DataFolder() / "window.png";
    EXPECT_TRUE(Graphics::CaptureScreenshot(path.string()));
    harness->Step();
    std::ifstream file(path, std::ios::binary);
    ASSERT_TRUE(file) << "the screenshot is written during the next frame";
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    Texture2D shot(0, 0);
    ASSERT_TRUE(shot.LoadImage(bytes));
    EXPECT_TRUE(Near(Color32(shot.GetPixel(32, 32)), kRed));
    EXPECT_TRUE(Near(Color32(shot.GetPixel(2, 60)), kGreen)) << "rows come back the right way up";
}

TEST_F(RenderWindow, Pump_MouseBecomesTouchZeroAndFingersTakeTheNextIds) {
    SDL_Event down{};
    down.type = SDL_MOUSEBUTTONDOWN;
    down.button.button = SDL_BUTTON_LEFT;
    down.button.state = SDL_PRESSED;
    down.button.x = 10;
    down.button.y = 20;
    Push(down);
    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    finger.tfinger.fingerId = 77;
    finger.tfinger.x = 0.5f;
    finger.tfinger.y = 0.25f;
    Push(finger);
    window->PumpEvents();
    harness->Step();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::MousePosition(), Vector3(10, 64 - 1 - 20, 0)) << "pixel rows counted from 0 at the bottom";
    ASSERT_EQ(Input::TouchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
    EXPECT_EQ(Input::GetTouch(1).position, Vector2(32, 48));
}

TEST_F(RenderWindow, Pump_BackKeysFocusAndClosing) {
    struct Case {
        const char* name;
        SDL_Keycode key;
    };
    for (const Case& c : {Case{"Escape", SDLK_ESCAPE}, Case{"Android back", SDLK_AC_BACK}}) {
        SCOPED_TRACE(c.name);
        SDL_Event key{};
        key.type = SDL_KEYDOWN;
        key.key.state = SDL_PRESSED;
        key.key.keysym.sym = c.key;
        Push(key);
        window->PumpEvents();
        harness->Step();
        EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
        key.type = SDL_KEYUP;
        key.key.state = SDL_RELEASED;
        Push(key);
        window->PumpEvents();
        harness->Step();
    }

    bool focused = true;
    harness->GetRuntime().ApplicationFocused() += Event<bool>::DelegateType::Keyed(this, [&](bool f) { focused = f; });
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    Push(focus);
    window->PumpEvents();
    EXPECT_FALSE(focused);

    EXPECT_FALSE(window->QuitRequested());
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Push(quit);
    window->PumpEvents();
    EXPECT_TRUE(window->QuitRequested());
}

// Minimising, hiding and the app's trips to the background each pause the game; the game
// is paused once while any of them lasts and resumed once when the last one ends.
TEST_F(RenderWindow, Pump_UnseenWindowPausesAndResumesTheRuntimeOnce) {
    struct Case {
        const char* name;
        std::vector<std::pair<Uint32, Uint8>> events;  // event type, window event (0: none)
        std::vector<bool> expected;
        bool pausedAfter;
    };
    const Case cases[] = {
        {"minimise then restore",
         {{SDL_WINDOWEVENT, SDL_WINDOWEVENT_MINIMIZED}, {SDL_WINDOWEVENT, SDL_WINDOWEVENT_RESTORED}},
         {true, false},
         false},
        {"hide then show", {{SDL_WINDOWEVENT, SDL_WINDOWEVENT_HIDDEN}, {SDL_WINDOWEVENT, SDL_WINDOWEVENT_SHOWN}}, {true, false}, false},
        {"minimised and hidden: resumed only when both are over",
         {{SDL_WINDOWEVENT, SDL_WINDOWEVENT_MINIMIZED},
          {SDL_WINDOWEVENT, SDL_WINDOWEVENT_HIDDEN},
          {SDL_WINDOWEVENT, SDL_WINDOWEVENT_SHOWN}},
         {true},
         true},
        {"background and foreground",
         {{SDL_APP_WILLENTERBACKGROUND, 0}, {SDL_APP_DIDENTERBACKGROUND, 0}, {SDL_APP_WILLENTERFOREGROUND, 0}, {SDL_APP_DIDENTERFOREGROUND, 0}},
         {true, false},
         false},
        {"a restore that was no minimise changes nothing", {{SDL_WINDOWEVENT, SDL_WINDOWEVENT_RESTORED}}, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<bool> seen;
        auto& paused = harness->GetRuntime().ApplicationPaused();
        const Event<bool>::DelegateType record([&seen](bool p) { seen.push_back(p); });
        paused += record;
        for (const auto& [type, windowEvent] : c.events) {
            SDL_Event event{};
            event.type = type;
            event.window.event = windowEvent;
            Push(event);
        }
        window->PumpEvents();
        paused -= record;
        EXPECT_EQ(seen, c.expected);
        EXPECT_EQ(window->Paused(), c.pausedAfter);
        // Back to seen for the next case.
        for (Uint8 end : {SDL_WINDOWEVENT_RESTORED, SDL_WINDOWEVENT_SHOWN}) {
            SDL_Event event{};
            event.type = SDL_WINDOWEVENT;
            event.window.event = end;
            Push(event);
        }
        window->PumpEvents();
        ASSERT_FALSE(window->Paused());
    }
}

// The system ending the app pauses the game first (everything is saved there) and asks the
// loop to quit.
TEST_F(RenderWindow, Pump_TerminatingPausesThenQuits) {
    std::vector<bool> seen;
    const Event<bool>::DelegateType record([&seen](bool p) { seen.push_back(p); });
    harness->GetRuntime().ApplicationPaused() += record;
    SDL_Event event{};
    event.type = SDL_APP_TERMINATING;
    Push(event);
    window->PumpEvents();
    EXPECT_EQ(seen, std::vector<bool>{true});
    EXPECT_TRUE(window->QuitRequested());
    harness->GetRuntime().ApplicationPaused() -= record;
}

// While minimised the loop draws nothing and waits for events; it draws again once restored.
TEST_F(RenderWindow, Loop_DrawsNothingWhileMinimised) {
    MakeCamera(Color(0, 1, 0, 1));
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = SDL_WINDOWEVENT_MINIMIZED;
    Push(event);
    const int before = harness->GetRuntime().TimeData().frameCount;
    DesktopLoopOptions options;
    options.seconds = 0.3;
    EXPECT_EQ(RunDesktopLoop(harness->GetRuntime(), *window, options), 0);
    EXPECT_EQ(harness->GetRuntime().TimeData().frameCount, before);
    event.window.event = SDL_WINDOWEVENT_RESTORED;
    Push(event);
    options.seconds = 0;
    options.frames = 3;
    EXPECT_EQ(RunDesktopLoop(harness->GetRuntime(), *window, options), 3);
    EXPECT_EQ(harness->GetRuntime().TimeData().frameCount, before + 3);
}

// A window bigger than the display's usable area is shrunk to fit with room for its frame,
// keeping the portrait shape.
TEST_F(RenderWindow, Create_FitsTheDisplaysUsableArea) {
    SDL_SetHint(SDL_HINT_DISPLAY_USABLE_BOUNDS, "0,0,1366,768");
    WindowOptions options;  // 540 x 960
    options.vsync = false;
    std::unique_ptr<Window> big = Window::Create(options);
    SDL_SetHint(SDL_HINT_DISPLAY_USABLE_BOUNDS, "");
    ASSERT_NE(big, nullptr);
    EXPECT_LE(big->Height(), 768 - 32) << "room is left for the title bar";
    EXPECT_GE(big->Height(), 600);
    EXPECT_NEAR(static_cast<double>(big->Width()) / big->Height(), 9.0 / 16.0, 0.01);
    big.reset();
    ASSERT_TRUE(window->MakeCurrent());
}

TEST(WindowFit, FitSize_KeepsTheShapeAndNeverGrows) {
    struct Case {
        int width, height, maxWidth, maxHeight, expectedWidth, expectedHeight;
    };
    const Case cases[] = {
        {540, 960, 1920, 1080, 540, 960},  // fits: unchanged
        {540, 960, 1366, 720, 405, 720},   // too tall
        {1000, 500, 800, 1000, 800, 400},  // too wide
        {540, 960, 300, 300, 168, 300},    // both: the tighter side wins
        {540, 960, 0, 0, 1, 1},            // no room at all
    };
    for (const Case& c : cases) {
        int width = c.width, height = c.height;
        Window::FitSize(width, height, c.maxWidth, c.maxHeight);
        EXPECT_EQ(width, c.expectedWidth) << c.width << "x" << c.height << " in " << c.maxWidth << "x" << c.maxHeight;
        EXPECT_EQ(height, c.expectedHeight) << c.width << "x" << c.height << " in " << c.maxWidth << "x" << c.maxHeight;
    }
}

// A DISPLAY that names no server would leave SDL on its offscreen driver: a window nobody
// sees. That is no display, and the reason names it.
TEST(WindowDisplay, DisplayProblem_OnlyARealServerCounts) {
    struct Saved {
        std::string name;
        bool set;
        std::string value;
    };
    std::vector<Saved> saved;
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) {
        const char* value = std::getenv(name);
        saved.push_back({name, value != nullptr, value ? value : ""});
    }
    unsetenv("WAYLAND_DISPLAY");
    struct Case {
        const char* name;
        const char* display;  // null: unset
        const char* driver;   // null: SDL chooses
        const char* expected;
    };
    const Case cases[] = {
        {"nothing set", nullptr, nullptr, "no display is set"},
        {"a server that is not there", ":4271", nullptr, ":4271"},
        {"the offscreen driver asked for", ":4271", "offscreen", "\"offscreen\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.display ? setenv("DISPLAY", c.display, 1) : unsetenv("DISPLAY");
        c.driver ? setenv("SDL_VIDEODRIVER", c.driver, 1) : unsetenv("SDL_VIDEODRIVER");
        const std::string problem = Window::DisplayProblem();
        EXPECT_NE(problem.find(c.expected), std::string::npos) << problem;
        EXPECT_FALSE(Window::DisplayAvailable());
    }
    for (const Saved& s : saved) s.set ? setenv(s.name.c_str(), s.value.c_str(), 1) : unsetenv(s.name.c_str());
}

// The window reporting a new context (SDL's device reset, as on Android after the background)
// makes the device forget its objects and make them again from the assets.
TEST_F(RenderWindow, Pump_ContextResetMakesTheDeviceObjectsAgain) {
    MakeCamera(Color(0, 1, 0, 1));
    MakeQuad(kRed, Vector3(), 1.0f);
    const auto path = harness->DataFolder() / "reset.png";
    harness->Step();
    SDL_Event reset{};
    reset.type = SDL_RENDER_DEVICE_RESET;
    Push(reset);
    window->PumpEvents();
    LogCapture log;
    EXPECT_TRUE(Graphics::CaptureScreenshot(path.string()));
    harness->Step();
    EXPECT_TRUE(log.Contains("the context was replaced"));
    std::ifstream file(path, std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    Texture2D shot(0, 0);
    ASSERT_TRUE(shot.LoadImage(bytes));
    EXPECT_TRUE(Near(Color32(shot.GetPixel(32, 32)), kRed)) << "the quad's mesh and shader were made again";
    EXPECT_TRUE(Near(Color32(shot.GetPixel(2, 2)), kGreen));
}

} // namespace
} // namespace RenderTest
