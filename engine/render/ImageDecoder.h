// Decoding of the picture files the game loads (textures from the resources, photos): PNG
// through libpng, JPEG through libjpeg-turbo. Only the engine's texture code calls this.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace Engine {

// The file kinds the decoder reads, told by their signature bytes.
enum class ImageFileKind { Unknown, Png, Jpeg };

// One decoded picture, top row first, `channels` bytes per pixel with no padding.
struct DecodedImage {
    int width = 0;
    int height = 0;
    int channels = 0;
    std::vector<std::uint8_t> pixels;
};

class ImageDecoder {
public:
    // Answers the empty string when a picture of this size may be decoded, else the reason;
    // asked with the size the file's header gives, before any pixel memory is taken.
    using SizeCheck = std::function<std::string(long long width, long long height)>;

    static ImageFileKind KindOf(std::span<const std::uint8_t> data);

    // Decodes a PNG to 8-bit RGBA (palettes, grey, 16-bit and transparency expanded) or a
    // JPEG to 8-bit RGB. None, with the reason in `problem`, for another kind of file, a
    // size `check` refuses, an empty picture, and damage to the pixel data (for JPEG also
    // the corrupt-data warnings after which libjpeg would fill in grey): a picture that is
    // not whole is not shown.
    static std::optional<DecodedImage> Decode(std::span<const std::uint8_t> data, const SizeCheck& check,
                                              std::string& problem);
};

} // namespace Engine
