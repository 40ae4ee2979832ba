#include "engine/platform/Window.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/app/Screen.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/runtime/Runtime.h"

namespace Engine {

namespace {

// Room left for the title bar and frame before the window's own frame is known.
constexpr int kFrameGuess = 48;

// Maps SDL's key symbols onto the engine's key codes; KeyCode::None for keys it does not know.
KeyCode KeyOf(SDL_Keycode key) {
    switch (key) {
    // The Android back key is the engine's Escape, as on the original's devices.
    case SDLK_AC_BACK: return KeyCode::Escape;
    case SDLK_UP: return KeyCode::UpArrow;
    case SDLK_DOWN: return KeyCode::DownArrow;
    case SDLK_RIGHT: return KeyCode::RightArrow;
    case SDLK_LEFT: return KeyCode::LeftArrow;
    case SDLK_INSERT: return KeyCode::Insert;
    case SDLK_HOME: return KeyCode::Home;
    case SDLK_END: return KeyCode::End;
    case SDLK_PAGEUP: return KeyCode::PageUp;
    case SDLK_PAGEDOWN: return KeyCode::PageDown;
    case SDLK_LSHIFT: return KeyCode::LeftShift;
    case SDLK_RSHIFT: return KeyCode::RightShift;
    case SDLK_LCTRL: return KeyCode::LeftControl;
    case SDLK_RCTRL: return KeyCode::RightControl;
    case SDLK_LALT: return KeyCode::LeftAlt;
    case SDLK_RALT: return KeyCode::RightAlt;
    case SDLK_LGUI: return KeyCode::LeftCommand;
    case SDLK_RGUI: return KeyCode::RightCommand;
    case SDLK_CAPSLOCK: return KeyCode::CapsLock;
    case SDLK_NUMLOCKCLEAR: return KeyCode::Numlock;
    case SDLK_SCROLLLOCK: return KeyCode::ScrollLock;
    case SDLK_PAUSE: return KeyCode::Pause;
    case SDLK_KP_ENTER: return KeyCode::KeypadEnter;
    case SDLK_KP_PERIOD: return KeyCode::KeypadPeriod;
    case SDLK_KP_DIVIDE: return KeyCode::KeypadDivide;
    case SDLK_KP_MULTIPLY: return KeyCode::KeypadMultiply;
    case SDLK_KP_MINUS: return KeyCode::KeypadMinus;
    case SDLK_KP_PLUS: return KeyCode::KeypadPlus;
    case SDLK_KP_EQUALS: return KeyCode::KeypadEquals;
    default: break;
    }
    if (key >= SDLK_F1 && key <= SDLK_F12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (key - SDLK_F1));
    if (key >= SDLK_F13 && key <= SDLK_F15) return static_cast<KeyCode>(static_cast<int>(KeyCode::F13) + (key - SDLK_F13));
    if (key >= SDLK_KP_1 && key <= SDLK_KP_9) return static_cast<KeyCode>(static_cast<int>(KeyCode::Keypad1) + (key - SDLK_KP_1));
    if (key == SDLK_KP_0) return KeyCode::Keypad0;
    // Printable keys and a few controls carry their ASCII code in both numberings.
    static const int kAscii[] = {8, 9, 13, 27, 32, 39, 44, 45, 46, 47, 59, 61, 91, 92, 93, 96, 127};
    if ((key >= '0' && key <= '9') || (key >= 'a' && key <= 'z')) return static_cast<KeyCode>(key);
    for (int code : kAscii)
        if (key == code) return static_cast<KeyCode>(code);
    return KeyCode::None;
}

int MouseButtonOf(Uint8 button) {
    switch (button) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    case SDL_BUTTON_X1: return 3;
    case SDL_BUTTON_X2: return 4;
    default: return -1;
    }
}

} // namespace

std::string Window::DisplayProblem() {
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if ((!x11 || !*x11) && (!wayland || !*wayland)) return "no display is set (DISPLAY and WAYLAND_DISPLAY are empty)";
    const bool started = SDL_WasInit(SDL_INIT_VIDEO) != 0;
    if (!started && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return std::string("SDL cannot start its video: ") + SDL_GetError();
    const char* current = SDL_GetCurrentVideoDriver();
    const std::string driver = current ? current : "";
    if (!started) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    // When no server answers, SDL falls back to drivers that open windows nobody sees.
    if (driver == "x11" || driver == "wayland") return {};
    std::string named = x11 && *x11 ? std::string("DISPLAY \"") + x11 + "\"" : std::string("WAYLAND_DISPLAY \"") + wayland + "\"";
    return "no display server answers at " + named + " (SDL's video driver would be \"" + driver + "\", which shows nothing)";
}

void Window::FitSize(int& width, int& height, int maxWidth, int maxHeight) {
    width = std::max(1, width);
    height = std::max(1, height);
    maxWidth = std::max(1, maxWidth);
    maxHeight = std::max(1, maxHeight);
    if (width <= maxWidth && height <= maxHeight) return;
    // The limiting side sets the scale; the other follows the shape, rounded.
    const double scale = std::min(static_cast<double>(maxWidth) / width, static_cast<double>(maxHeight) / height);
    const int fittedWidth = static_cast<int>(std::floor(width * scale + 1e-9));
    const int fittedHeight = static_cast<int>(std::floor(height * scale + 1e-9));
    width = std::clamp(fittedWidth, 1, maxWidth);
    height = std::clamp(fittedHeight, 1, maxHeight);
}

std::unique_ptr<Window> Window::Create(const WindowOptions& options) {
    // Touches must not come back a second time as mouse events (the mouse is touch 0 already).
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Debug::LogError(std::string("Window: SDL cannot start its video: ") + SDL_GetError());
        return nullptr;
    }
    std::unique_ptr<Window> window(new Window());
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    // The window opens on the first display, shrunk to its usable area (without task bars)
    // less the window's frame; the frame is known only once the window exists, so a guess
    // stands for it first and the size is checked again after.
    int width = options.width, height = options.height;
    SDL_Rect usable{};
    const bool bounded = SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0;
    if (bounded) FitSize(width, height, usable.w, usable.h - kFrameGuess);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI | (options.resizable ? SDL_WINDOW_RESIZABLE : 0);
    window->_window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (!window->_window) {
        Debug::LogError(std::string("Window: cannot open the window: ") + SDL_GetError());
        return nullptr;
    }
    int top = 0, left = 0, bottom = 0, right = 0;
    if (bounded && SDL_GetWindowBordersSize(window->_window, &top, &left, &bottom, &right) == 0 &&
        height + top + bottom > usable.h) {
        FitSize(width, height, usable.w - left - right, usable.h - top - bottom);
        SDL_SetWindowSize(window->_window, width, height);
        SDL_SetWindowPosition(window->_window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    }
    window->_context = SDL_GL_CreateContext(window->_window);
    if (!window->_context) {
        Debug::LogError(std::string("Window: cannot make a GL ES 3.0 context: ") + SDL_GetError());
        return nullptr;
    }
    SDL_GL_MakeCurrent(window->_window, window->_context);
    // Without vsync (refused, as under a virtual X server, or not asked for) the swap returns
    // at once and the loop paces itself to the target frame rate.
    window->_vsync = options.vsync && SDL_GL_SetSwapInterval(1) == 0 && SDL_GL_GetSwapInterval() == 1;
    if (!window->_vsync) SDL_GL_SetSwapInterval(0);
    if (options.vsync && !window->_vsync)
        Debug::Log("Window: the display gives no vsync here; frames are paced to the target frame rate");
    window->UpdateSize();
    return window;
}

Window::~Window() {
    if (_context) SDL_GL_DeleteContext(_context);
    if (_window) SDL_DestroyWindow(_window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

bool Window::TakeContextReset() {
    const bool reset = _contextReset;
    _contextReset = false;
    return reset;
}

bool Window::MakeCurrent() { return SDL_GL_MakeCurrent(_window, _context) == 0; }

void Window::Present() { SDL_GL_SwapWindow(_window); }

void Window::UpdateSize() {
    SDL_GL_GetDrawableSize(_window, &_width, &_height);
    int pointsWide = 0, pointsHigh = 0;
    SDL_GetWindowSize(_window, &pointsWide, &pointsHigh);
    _pixelsPerPoint = pointsWide > 0 ? static_cast<float>(_width) / static_cast<float>(pointsWide) : 1.0f;
    Screen::SetSize(_width, _height);
    float dpi = 0;
    if (SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(_window), &dpi, nullptr, nullptr) == 0 && dpi > 0) Screen::SetDpi(dpi);
}

Vector2 Window::ToPixels(int x, int y) const {
    // SDL counts window points from the top left; the engine counts pixels from the bottom
    // left, so the top row is height - 1 and the bottom row 0.
    return {static_cast<float>(x) * _pixelsPerPoint, static_cast<float>(_height - 1) - static_cast<float>(y) * _pixelsPerPoint};
}

void Window::PumpEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) Handle(event);
}

void Window::WaitForEvents(double timeoutSeconds) {
    SDL_Event event;
    const int milliseconds = static_cast<int>(std::clamp(timeoutSeconds, 0.0, 10.0) * 1000.0);
    if (SDL_WaitEventTimeout(&event, milliseconds)) Handle(event);
    PumpEvents();
}

void Window::SetUnseen(bool& reason, bool value) {
    const bool before = Paused();
    reason = value;
    if (Paused() == before) return;
    if (Runtime* runtime = Runtime::Instance()) runtime->SetApplicationPaused(Paused());
}

int Window::FingerSlot(std::int64_t finger, bool create) {
    auto it = _fingers.find(finger);
    if (it != _fingers.end()) return it->second;
    if (!create) return -1;
    // The mouse stands for touch 0 while it simulates touches; fingers take the ids after it.
    auto taken = [this](int slot) {
        for (const auto& entry : _fingers)
            if (entry.second == slot) return true;
        return false;
    };
    int slot = Input::SimulateTouchWithMouse() ? 1 : 0;
    while (taken(slot)) ++slot;
    _fingers.emplace(finger, slot);
    return slot;
}

void Window::Handle(const SDL_Event& event) {
    switch (event.type) {
    case SDL_QUIT: _quitRequested = true; break;
    // The app's trips to the background (Android, iOS) pause the game as a device does.
    case SDL_APP_WILLENTERBACKGROUND:
    case SDL_APP_DIDENTERBACKGROUND: SetUnseen(_background, true); break;
    case SDL_APP_DIDENTERFOREGROUND: SetUnseen(_background, false); break;
    // The system ends the app: pause first, where everything is saved, then quit.
    case SDL_APP_TERMINATING:
        SetUnseen(_background, true);
        _quitRequested = true;
        break;
    // SDL made a new context for the window after the old one was lost (Android): the
    // device must make its objects again in it.
    case SDL_RENDER_DEVICE_RESET:
        if (SDL_GLContext current = SDL_GL_GetCurrentContext()) _context = current;
        _contextReset = true;
        break;
    case SDL_WINDOWEVENT:
        switch (event.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED: UpdateSize(); break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            if (Runtime* runtime = Runtime::Instance()) runtime->SetApplicationFocused(true);
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            if (Runtime* runtime = Runtime::Instance()) runtime->SetApplicationFocused(false);
            break;
        case SDL_WINDOWEVENT_CLOSE: _quitRequested = true; break;
        case SDL_WINDOWEVENT_MINIMIZED: SetUnseen(_minimized, true); break;
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_RESTORED: SetUnseen(_minimized, false); break;
        case SDL_WINDOWEVENT_HIDDEN: SetUnseen(_hidden, true); break;
        case SDL_WINDOWEVENT_SHOWN: SetUnseen(_hidden, false); break;
        default: break;
        }
        break;
    case SDL_MOUSEMOTION:
        if (event.motion.which == SDL_TOUCH_MOUSEID) break;
        Input::InjectMousePosition(ToPixels(event.motion.x, event.motion.y));
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        if (event.button.which == SDL_TOUCH_MOUSEID) break;
        Input::InjectMousePosition(ToPixels(event.button.x, event.button.y));
        int button = MouseButtonOf(event.button.button);
        if (button >= 0) Input::InjectMouseButton(button, event.type == SDL_MOUSEBUTTONDOWN);
        break;
    }
    case SDL_MOUSEWHEEL:
        Input::InjectMouseScroll(Vector2(static_cast<float>(event.wheel.x), static_cast<float>(event.wheel.y)));
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        const bool down = event.type == SDL_FINGERDOWN;
        int slot = FingerSlot(event.tfinger.fingerId, down);
        if (slot < 0) break;
        // SDL gives fractions of the window from the top left; the engine counts pixels from the bottom left.
        Vector2 position(event.tfinger.x * static_cast<float>(_width), (1.0f - event.tfinger.y) * static_cast<float>(_height));
        TouchPhase phase = down ? TouchPhase::Began : event.type == SDL_FINGERUP ? TouchPhase::Ended : TouchPhase::Moved;
        Input::InjectTouch(slot, phase, position);
        if (event.type == SDL_FINGERUP) _fingers.erase(event.tfinger.fingerId);
        break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        if (event.key.repeat) break;
        KeyCode key = event.key.keysym.sym == SDLK_ESCAPE ? KeyCode::Escape : KeyOf(event.key.keysym.sym);
        if (key != KeyCode::None) Input::InjectKey(key, event.type == SDL_KEYDOWN);
        break;
    }
    default: break;
    }
}

} // namespace Engine
