/*
 * Builds a GL ES 3.0 context without a window and a framebuffer that serves as its screen. Create
 * works in a strict order, display, extensions, context, then framebuffer, and each failing step
 * logs an error and gives null. Once the display is open the half-built object owns what exists so
 * far, so an early return cleans up through the destructor.
 */
#include "engine/platform/OffscreenContext.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES3/gl3.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/core/Log.h"

namespace Engine {

namespace {

// The surfaceless display is one per process and stays initialised once opened: terminating
// it unloads Mesa's driver, which costs a reload per device and leaves the driver's own
// allocations unaccounted for.

bool HasExtension(const char* list, const char* name) {
    // EGL answers null where it cannot list extensions, which counts as not having the extension.
    if (!list) return false;
    const std::size_t length = std::strlen(name);
    // A hit counts only as a whole word, between spaces or the ends of the list: EGL_KHR_image
    // must not match inside EGL_KHR_image_base. Otherwise the search goes on one character later.
    for (const char* at = std::strstr(list, name); at; at = std::strstr(at + 1, name))
        if ((at == list || at[-1] == ' ') && (at[length] == ' ' || at[length] == '\0')) return true;
    return false;
}

std::string ErrorText(const char* what) {
    char code[16];
    // eglGetError also resets the error, so this has to run before any other EGL call after the
    // failure.
    std::snprintf(code, sizeof code, "0x%04X", static_cast<unsigned>(eglGetError()));
    return std::string("Offscreen rendering: ") + what + " (EGL error " + code + ")";
}

} // namespace

std::unique_ptr<OffscreenContext> OffscreenContext::Create(int width, int height) {
    if (width <= 0 || height <= 0) {
        Debug::LogError("Offscreen rendering: the size must be positive");
        return nullptr;
    }
    // The final 0 keeps a value already set in the environment. This must come before the display
    // is initialised, when the driver is chosen.
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
    const char* clientExtensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    if (!HasExtension(clientExtensions, "EGL_MESA_platform_surfaceless")) {
        Debug::LogError("Offscreen rendering: EGL has no surfaceless platform (EGL_MESA_platform_surfaceless)");
        return nullptr;
    }
    auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (!getPlatformDisplay) {
        Debug::LogError("Offscreen rendering: eglGetPlatformDisplayEXT is missing");
        return nullptr;
    }
    EGLDisplay display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    EGLint major = 0, minor = 0;
    if (display == EGL_NO_DISPLAY || !eglInitialize(display, &major, &minor)) {
        Debug::LogError(ErrorText("cannot open the surfaceless display"));
        return nullptr;
    }
    std::unique_ptr<OffscreenContext> result(new OffscreenContext());
    result->_display = display;
    result->_width = width;
    result->_height = height;

    const char* extensions = eglQueryString(display, EGL_EXTENSIONS);
    // The first extension allows a context to be current with no surface, the second allows it to
    // be created without a config; both are relied on below.
    if (!HasExtension(extensions, "EGL_KHR_surfaceless_context") || !HasExtension(extensions, "EGL_KHR_no_config_context")) {
        Debug::LogError("Offscreen rendering: EGL lacks surfaceless or configless contexts");
        return nullptr;
    }
    if (!eglBindAPI(EGL_OPENGL_ES_API)) {
        Debug::LogError(ErrorText("cannot bind GL ES"));
        return nullptr;
    }
    const EGLint attributes[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 0, EGL_NONE};
    EGLContext context = eglCreateContext(display, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, attributes);
    if (context == EGL_NO_CONTEXT) {
        Debug::LogError(ErrorText("cannot make a GL ES 3.0 context"));
        return nullptr;
    }
    result->_context = context;
    // The GL calls that follow act on the current context, so they cannot come earlier.
    if (!result->MakeCurrent()) return nullptr;

    glGenRenderbuffers(1, &result->_color);
    glBindRenderbuffer(GL_RENDERBUFFER, result->_color);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glGenRenderbuffers(1, &result->_depth);
    glBindRenderbuffer(GL_RENDERBUFFER, result->_depth);
    // One buffer holds depth and stencil together and is attached to both points at once below.
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
    glGenFramebuffers(1, &result->_framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, result->_framebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, result->_color);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, result->_depth);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        Debug::LogError("Offscreen rendering: the screen framebuffer is incomplete");
        return nullptr;
    }
    return result;
}

OffscreenContext::~OffscreenContext() {
    // A failure before the context existed leaves no GL objects to delete. Names still 0 after a
    // later failure are ignored by the GL delete calls.
    if (_context && MakeCurrent()) {
        glDeleteFramebuffers(1, &_framebuffer);
        glDeleteRenderbuffers(1, &_color);
        glDeleteRenderbuffers(1, &_depth);
    }
    if (_display) {
        // EGL puts off destroying a context while it is current, so it is released first. This
        // leaves the calling thread with no current context, even if another one was current.
        eglMakeCurrent(_display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        if (_context) eglDestroyContext(_display, _context);
        eglReleaseThread();
    }
}

bool OffscreenContext::MakeCurrent() {
    // The current context belongs to the thread, so this shortcut holds only for the calling one.
    if (eglGetCurrentContext() == _context) return true;
    if (!eglMakeCurrent(_display, EGL_NO_SURFACE, EGL_NO_SURFACE, _context)) {
        Debug::LogError(ErrorText("cannot make the context current"));
        return false;
    }
    return true;
}

} // namespace Engine
