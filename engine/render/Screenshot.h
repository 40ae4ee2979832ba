// Writing the screen of a device to a PNG file.
#pragma once

#include <string>

namespace Engine {

class RenderBackend;

// Reads the device's current target over the whole screen size and writes it as a PNG
// (top row first, as image files are). False with an error line when reading or writing fails.
bool WriteScreenshot(RenderBackend& backend, const std::string& path);

} // namespace Engine
