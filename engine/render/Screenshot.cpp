/*
 * Reads the screen from the backend into memory, flips it, makes it opaque, encodes it as PNG and
 * writes the bytes to disk. A step that fails logs an error and ends with false. The file is
 * opened only after encoding has worked, so an earlier failure leaves an existing file as it was.
 */
#include "engine/render/Screenshot.h"

#include <fstream>
#include <vector>

#include "engine/core/Log.h"
#include "engine/math/Color.h"
#include "engine/render/PngEncoder.h"
#include "engine/render/RenderBackend.h"

namespace Engine {

bool WriteScreenshot(RenderBackend& backend, const std::string& path) {
    const int width = backend.Width(), height = backend.Height();
    if (width <= 0 || height <= 0) {
        Debug::LogError("Screenshot: the screen has no size");
        return false;
    }
    std::vector<Color32> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    if (!backend.ReadPixels(0, 0, width, height, pixels.data())) {
        Debug::LogError("Screenshot: could not read the screen");
        return false;
    }
    // GL rows run bottom-up; a PNG starts with the top row. The screen shows no alpha, so the
    // file is opaque whatever the framebuffer's alpha holds.
    std::vector<Color32> flipped(pixels.size());
    // In an image of 3 rows, output row 0 takes source row 2, row 1 stays and row 2 takes row 0.
    for (int row = 0; row < height; ++row)
        std::copy_n(pixels.begin() + static_cast<std::ptrdiff_t>(height - 1 - row) * width, width,
                    flipped.begin() + static_cast<std::ptrdiff_t>(row) * width);
    for (Color32& pixel : flipped) pixel.a = 255;
    // The encoder is given these pixels as raw bytes, width * 4 per row, which holds only without
    // padding.
    static_assert(sizeof(Color32) == 4, "Color32 is four bytes, RGBA");
    std::vector<std::uint8_t> png;
    std::string problem;
    if (!PngEncoder::Encode(reinterpret_cast<const std::uint8_t*>(flipped.data()), width, height, 4,
                            static_cast<std::size_t>(width) * 4, png, problem)) {
        Debug::LogError("Screenshot: could not encode the screen: " + problem);
        return false;
    }
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    file.close();
    // Tested after close, since buffered bytes may fail only when flushed; a failed open shows
    // here too.
    if (!file) {
        Debug::LogError("Screenshot: could not write \"" + path + "\"");
        return false;
    }
    return true;
}

} // namespace Engine
