// The desktop window: an SDL2 window with a GL ES 3.0 context, and its event pump that feeds
// the engine (mouse and fingers to Input, Escape and the Android back key as the back key,
// focus to the runtime, minimising, hiding and the app going to the background as the
// runtime's pause, size to Screen, closing as a quit request).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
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
    // Empty when a display can show the window: DISPLAY or WAYLAND_DISPLAY names a server
    // that SDL's x11 or wayland driver opens. Otherwise why not, in one line: SDL would fall
    // back to a driver that shows nothing (offscreen), which is no display to a player.
    static std::string DisplayProblem();
    static bool DisplayAvailable() { return DisplayProblem().empty(); }
    // Null with an error line when the window or a GL ES 3.0 context cannot be made. The
    // window is shrunk, keeping its shape, to fit the display's usable area with its frame.
    static std::unique_ptr<Window> Create(const WindowOptions& options);
    // The largest size of `width` x `height`'s shape that fits `maxWidth` x `maxHeight`;
    // the size itself when it fits. Never below 1 x 1.
    static void FitSize(int& width, int& height, int maxWidth, int maxHeight);
    ~Window() override;
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Handles every waiting event; call once per frame before the runtime steps.
    void PumpEvents();
    // Set once the window was closed (or the system asked the program to end).
    bool QuitRequested() const { return _quitRequested; }
    // True while nothing of the game can be seen: minimised, hidden, or the app in the
    // background. The runtime is paused (SetApplicationPaused) on the way in and resumed on
    // the way out, once each however many of these overlap.
    bool Paused() const { return _minimized || _hidden || _background; }
    // Blocks until an event arrives or `timeoutSeconds` pass, then handles every waiting
    // event. For a loop that has nothing to draw.
    void WaitForEvents(double timeoutSeconds);
    // True when the swap waits for the display's refresh (the swap interval took).
    bool Vsync() const { return _vsync; }

    bool MakeCurrent() override;
    void Present() override;
    unsigned DefaultFramebuffer() const override { return 0; }
    // The drawable size in pixels.
    int Width() const override { return _width; }
    int Height() const override { return _height; }
    Window* GetWindow() override { return this; }
    bool TakeContextReset() override;

private:
    Window() = default;
    void Handle(const SDL_Event& event);
    // Records one of the reasons for being unseen and pauses or resumes the runtime when
    // Paused() changes.
    void SetUnseen(bool& reason, bool value);
    void UpdateSize();
    int FingerSlot(std::int64_t finger, bool create);
    Vector2 ToPixels(int x, int y) const;

    SDL_Window* _window = nullptr;
    void* _context = nullptr;
    int _width = 0;
    int _height = 0;
    float _pixelsPerPoint = 1.0f;
    bool _quitRequested = false;
    bool _vsync = false;
    bool _contextReset = false;
    bool _minimized = false, _hidden = false, _background = false;
    std::unordered_map<std::int64_t, int> _fingers;
};

} // namespace Engine
