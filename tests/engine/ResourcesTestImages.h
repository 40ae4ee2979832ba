// Image files for the texture and resource tests, written straight from raw rows by the
// engine's file encoders (libpng, libjpeg-turbo), never through a texture, so the texture code
// is not checked against itself. Rows are given top row first, as files hold them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/JpegEncoder.h"
#include "engine/render/PngEncoder.h"

namespace EngineTests {

// A PNG of `channels` bytes per pixel from top-down rows.
inline std::vector<std::uint8_t> MakePng(int width, int height, int channels, const std::vector<std::uint8_t>& topDown) {
    std::vector<std::uint8_t> out;
    std::string problem;
    Engine::PngEncoder::Encode(topDown.data(), width, height, channels, static_cast<std::size_t>(width) * channels, out,
                               problem);
    return out;
}

// A JPEG (RGB, top-down rows) at full quality.
inline std::vector<std::uint8_t> MakeJpeg(int width, int height, const std::vector<std::uint8_t>& topDownRgb) {
    return Engine::JpegEncoder::EncodeRgb(topDownRgb.data(), width, height, 100);
}

// A 1x2 RGBA PNG: red top row, blue bottom row.
inline std::vector<std::uint8_t> RedOverBluePng() {
    return MakePng(1, 2, 4, {255, 0, 0, 255, 0, 0, 255, 255});
}

} // namespace EngineTests
