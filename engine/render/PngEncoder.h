// PNG writing through libpng, for textures and screenshots: 8-bit grey, grey with alpha, RGB or
// RGBA rows, top row first. The settings favour speed over the smallest file: zlib's fast
// levels and one cheap row filter, which for rendered pictures (flat areas and smooth
// gradients) still compress well.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace Engine {

struct PngEncodeSettings {
    // zlib's level, 0 (stored) to 9.
    int compressionLevel = 2;
    // libpng's row filters to choose from (PNG_FILTER_* bits); 0 lets libpng pick its default.
    int filters = 0x20;  // PNG_FILTER_SUB
};

class PngEncoder {
public:
    // Encodes `height` rows of `width` pixels with `channels` (1 to 4) bytes each, row r
    // starting at pixels + r * stride. Replaces `out` with the file's bytes. False, with the
    // reason in `problem` and `out` emptied, for a bad size or channel count and for a failure
    // inside libpng.
    static bool Encode(const std::uint8_t* pixels, int width, int height, int channels, std::size_t stride,
                       std::vector<std::uint8_t>& out, std::string& problem,
                       const PngEncodeSettings& settings = PngEncodeSettings());
};

} // namespace Engine
