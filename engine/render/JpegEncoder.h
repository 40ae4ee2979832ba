// JPEG encoding of a texture's pixels on libjpeg-turbo, for pictures handed to the platform
// (sharing) where a photo-like file is wanted and PNG would be needlessly large.
#pragma once

#include <cstdint>
#include <vector>

namespace Engine {

class Texture2D;

// Static; any thread, as long as the texture is not written meanwhile.
class JpegEncoder {
public:
    JpegEncoder() = delete;

    // The texture's pixels as a baseline JPEG file (rows top first, as the picture is seen)
    // at `quality`, clamped to 1..100. Alpha is dropped, so an Alpha8 texture, which reads
    // white, encodes white. Empty with an error for an empty texture or when libjpeg fails.
    static std::vector<std::uint8_t> Encode(const Texture2D& texture, int quality);
    // The same for packed RGB rows, top row first (`width` * 3 bytes each).
    static std::vector<std::uint8_t> EncodeRgb(const std::uint8_t* rgb, int width, int height, int quality);
};

} // namespace Engine
