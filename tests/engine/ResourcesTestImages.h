// Image files for the texture and resource tests, written by stb directly so the tests do
// not check the texture code against itself. Rows are given top row first, as files hold them.
#pragma once

#include <cstdint>
#include <vector>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

namespace EngineTests {

inline void AppendTo(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(context);
    out->insert(out->end(), static_cast<std::uint8_t*>(data), static_cast<std::uint8_t*>(data) + size);
}

// A PNG of `channels` bytes per pixel from top-down rows.
inline std::vector<std::uint8_t> MakePng(int width, int height, int channels, const std::vector<std::uint8_t>& topDown) {
    std::vector<std::uint8_t> out;
    stbi_write_png_to_func(AppendTo, &out, width, height, channels, topDown.data(), width * channels);
    return out;
}

// A JPEG (RGB, top-down rows) at full quality.
inline std::vector<std::uint8_t> MakeJpeg(int width, int height, const std::vector<std::uint8_t>& topDownRgb) {
    std::vector<std::uint8_t> out;
    stbi_write_jpg_to_func(AppendTo, &out, width, height, 3, topDownRgb.data(), 100);
    return out;
}

// A 1x2 RGBA PNG: red top row, blue bottom row.
inline std::vector<std::uint8_t> RedOverBluePng() {
    return MakePng(1, 2, 4, {255, 0, 0, 255, 0, 0, 255, 255});
}

} // namespace EngineTests
