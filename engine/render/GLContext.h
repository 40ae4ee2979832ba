// A GL ES 3.0 context the GL device draws through: offscreen (EGL, an FBO as the screen) or
// a desktop window (its default framebuffer, swapped to show a frame).
#pragma once

namespace Engine {

class Window;

// A current-able GL ES 3.0 context with a screen target.
class GLContext {
public:
    virtual ~GLContext() = default;
    virtual bool MakeCurrent() = 0;
    // Shows the finished frame (a no-op offscreen).
    virtual void Present() = 0;
    // The framebuffer object that stands for the screen (0 for a window's own).
    virtual unsigned DefaultFramebuffer() const = 0;
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    virtual Window* GetWindow() { return nullptr; }
    // True once after the platform replaced a lost context (Android may, on the way back
    // from the background): every device object went with the old one, and the device makes
    // them again from the assets.
    virtual bool TakeContextReset() { return false; }
};

} // namespace Engine
