#include "engine/platform/Window.h"

#include <SDL2/SDL.h>

#include <cstdlib>
#include <string>

#include "engine/app/Screen.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/runtime/Runtime.h"

namespace Engine {

namespace {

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

bool Window::DisplayAvailable() {
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if ((!x11 || !*x11) && (!wayland || !*wayland)) return false;
    if (SDL_WasInit(SDL_INIT_VIDEO)) return true;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return true;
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
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI | (options.resizable ? SDL_WINDOW_RESIZABLE : 0);
    window->_window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                       options.width, options.height, flags);
    if (!window->_window) {
        Debug::LogError(std::string("Window: cannot open the window: ") + SDL_GetError());
        return nullptr;
    }
    window->_context = SDL_GL_CreateContext(window->_window);
    if (!window->_context) {
        Debug::LogError(std::string("Window: cannot make a GL ES 3.0 context: ") + SDL_GetError());
        return nullptr;
    }
    SDL_GL_MakeCurrent(window->_window, window->_context);
    if (options.vsync) SDL_GL_SetSwapInterval(1);
    window->UpdateSize();
    return window;
}

Window::~Window() {
    if (_context) SDL_GL_DeleteContext(_context);
    if (_window) SDL_DestroyWindow(_window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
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
