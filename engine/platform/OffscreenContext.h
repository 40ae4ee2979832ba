// An offscreen GL ES 3.0 context through EGL on Mesa's surfaceless platform: no display and
// no window system needed, so tests and headless runs draw for real. A framebuffer object of
// the chosen size stands in for the screen.
#pragma once

#include <memory>

#include "engine/render/GLContext.h"

namespace Engine {

// A surfaceless EGL context with its own colour and depth target.
class OffscreenContext final : public GLContext {
public:
    // Null with an error line when EGL, the surfaceless platform or GL ES 3.0 is missing.
    // Picks Mesa's software renderer unless LIBGL_ALWAYS_SOFTWARE says otherwise, so
    // results do not depend on the machine's GPU.
    static std::unique_ptr<OffscreenContext> Create(int width, int height);
    ~OffscreenContext() override;
    OffscreenContext(const OffscreenContext&) = delete;
    OffscreenContext& operator=(const OffscreenContext&) = delete;

    bool MakeCurrent() override;
    void Present() override {}
    unsigned DefaultFramebuffer() const override { return _framebuffer; }
    int Width() const override { return _width; }
    int Height() const override { return _height; }

private:
    OffscreenContext() = default;

    void* _display = nullptr;
    void* _context = nullptr;
    unsigned _framebuffer = 0;
    unsigned _color = 0;
    unsigned _depth = 0;
    int _width = 0;
    int _height = 0;
};

} // namespace Engine
