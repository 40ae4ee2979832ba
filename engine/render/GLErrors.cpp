#include "engine/render/GLErrors.h"

#include <GLES3/gl3.h>

#include <cstdio>

#include "engine/core/Log.h"
#include "engine/core/Object.h"

namespace Engine {

std::string GLErrorName(unsigned error) {
    switch (error) {
    case GL_INVALID_ENUM: return "GL_INVALID_ENUM";
    case GL_INVALID_VALUE: return "GL_INVALID_VALUE";
    case GL_INVALID_OPERATION: return "GL_INVALID_OPERATION";
    case GL_INVALID_FRAMEBUFFER_OPERATION: return "GL_INVALID_FRAMEBUFFER_OPERATION";
    case GL_OUT_OF_MEMORY: return "GL_OUT_OF_MEMORY";
    default: break;
    }
    char code[16];
    std::snprintf(code, sizeof code, "0x%04X", error);
    return code;
}

bool CheckGLErrors(const char* action, const Object* asset, std::string_view detail) {
    if (!Debug::IsDebugBuild()) return true;
    bool clean = true;
    // A lost context may answer the same error for ever; a few are enough to tell.
    for (int i = 0; i < 8; ++i) {
        const GLenum error = glGetError();
        if (error == GL_NO_ERROR) break;
        clean = false;
        // Appended piece by piece: a literal joined to a temporary trips GCC 12's -Wrestrict at -O3.
        std::string message = "GL error ";
        message.append(GLErrorName(error)).append(" after ").append(action);
        if (asset) message.append(" \"").append(asset->Name()).append("\"");
        if (!detail.empty()) message.append(" ").append(detail);
        Debug::LogError(message, asset);
    }
    return clean;
}

} // namespace Engine
