// Decoding of the picture files the game loads (textures from the resources, photos): PNG
// through libpng, JPEG through libjpeg-turbo. The engine's texture code and the photo
// import's decoder call this.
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

    // Decodes a PNG to 8-bit RGBA (palettes, grey, transparency expanded; 16-bit samples
    // scaled to 8 bits as value * 255 / 65535 rounded; gamma, sRGB and colour-profile chunks
    // are not applied: samples are taken as stored) or a JPEG to 8-bit RGB (CMYK and YCCK
    // converted; turned or mirrored as its EXIF orientation says, so the size is the one
    // shown). None, with the reason in `problem`, for another kind of file, a size `check`
    // refuses, an empty picture, and damage to the pixel data (for JPEG also the
    // corrupt-data warnings after which libjpeg would fill in grey): a picture that is not
    // whole is not shown.
    static std::optional<DecodedImage> Decode(std::span<const std::uint8_t> data, const SizeCheck& check,
                                              std::string& problem);

    // Decode for pictures that may be larger than their use needs (a player's photo): one of
    // at most `maxPixels` (width x height, from the header, before any pixel memory is
    // taken) decodes exactly as Decode does; a larger one is scaled down while it is
    // decoded, by the smallest power of two that brings it within the cap (JPEG through
    // libjpeg's own scaling, down to 1/8; PNG by averaging square blocks as rows are read,
    // for files that are not interlaced), so the full-size pixels are never held. Tones and
    // orientation are those of Decode. `check` sees the file's own (shown) size first. A
    // picture no step brings within is refused.
    static std::optional<DecodedImage> DecodeWithin(std::span<const std::uint8_t> data, std::uint64_t maxPixels,
                                                    const SizeCheck& check, std::string& problem);
};

} // namespace Engine
