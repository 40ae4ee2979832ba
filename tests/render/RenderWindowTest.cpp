// The desktop window through SDL's offscreen video driver (no display needed): frames are
// drawn and shown, a screenshot is taken before the frame is shown, and the event pump turns
// SDL events into input, focus and quit requests.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <dlfcn.h>
#include <link.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>
#include <fstream>
#include <iterator>

#include "engine/input/Input.h"
#include "engine/platform/Window.h"
#include "engine/render/Texture2D.h"
#include "RenderFixture.h"

namespace RenderTest {
namespace {

// SDL ends its EGL display when the window goes, which unloads Mesa's driver; the leak
// checker then cannot tell the driver's own allocations from ours. Loaded GL driver
// modules are pinned for the rest of the run so their allocations stay attributable.
void PinGLDriver() {
    std::vector<std::string> paths;
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void* data) {
            const char* name = info->dlpi_name;
            if (name && (std::strstr(name, "/dri/") || std::strstr(name, "libEGL_mesa") || std::strstr(name, "libgallium") ||
                         std::strstr(name, "libLLVM") || std::strstr(name, "libglapi")))
                static_cast<std::vector<std::string>*>(data)->push_back(name);
            return 0;
        },
        &paths);
    for (const std::string& path : paths) dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
}

class RenderWindow : public RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        Input::ResetForTests();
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
        Input::ResetForTests();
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

} // namespace
} // namespace RenderTest
