// The desktop window: an SDL2 window with a GL ES 3.0 context, and its event pump that feeds
// the engine (mouse and fingers to Input, Escape and the Android back key as the back key,
// focus to the runtime, size to Screen, closing as a quit request).
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/math/Vector2.h"
#include "engine/render/GLContext.h"
#include "engine/render/RenderBackend.h"

struct SDL_Window;
union SDL_Event;

namespace Engine {

// One SDL window with its GL context.
class Window final : public GLContext {
public:
    // True when DISPLAY or WAYLAND_DISPLAY is set and SDL can start its video part.
    static bool DisplayAvailable();
    // Null with an error line when the window or a GL ES 3.0 context cannot be made.
    static std::unique_ptr<Window> Create(const WindowOptions& options);
    ~Window() override;
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Handles every waiting event; call once per frame before the runtime steps.
    void PumpEvents();
    // Set once the window was closed (or the system asked the program to end).
    bool QuitRequested() const { return _quitRequested; }

    bool MakeCurrent() override;
    void Present() override;
    unsigned DefaultFramebuffer() const override { return 0; }
    // The drawable size in pixels.
    int Width() const override { return _width; }
    int Height() const override { return _height; }
    Window* GetWindow() override { return this; }

private:
    Window() = default;
    void Handle(const SDL_Event& event);
    void UpdateSize();
    int FingerSlot(std::int64_t finger, bool create);
    Vector2 ToPixels(int x, int y) const;

    SDL_Window* _window = nullptr;
    void* _context = nullptr;
    int _width = 0;
    int _height = 0;
    float _pixelsPerPoint = 1.0f;
    bool _quitRequested = false;
    std::unordered_map<std::int64_t, int> _fingers;
};

} // namespace Engine
