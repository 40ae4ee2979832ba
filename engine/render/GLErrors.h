// GL error checks of development builds: after uploads, shader builds and framebuffer set-up
// the device asks GL for errors and logs each with the asset it concerns, so a texture that
// draws black or a target that stays empty names itself. Release builds skip the query (it
// makes the driver finish its queued work).
#pragma once

#include <string>
#include <string_view>

namespace Engine {

class Object;

// Logs every GL error pending now as "GL error GL_INVALID_VALUE after <action>", followed by
// the asset's name in quotes and `detail` when given, with the asset as the log's object;
// answers false when there was one. Answers true at once outside development builds. Builds
// no text unless there is an error, so per-frame callers allocate nothing.
bool CheckGLErrors(const char* action, const Object* asset = nullptr, std::string_view detail = {});

// The GL name of an error code ("GL_INVALID_ENUM", ...); "0x" and the code in hex for others.
std::string GLErrorName(unsigned error);

} // namespace Engine
