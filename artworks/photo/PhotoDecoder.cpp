/*
 * Turns encoded image bytes into a picture record. The engine's decoder does the reading and gets
 * SourceSizeProblem as its check on the claimed size; Decode then copies the rows in reverse order
 * and fills in a missing alpha.
 */
#include "artworks/photo/PhotoDecoder.h"

#include "engine/render/ImageDecoder.h"

namespace PhotoImport {

namespace {

// An empty answer accepts the size. Sides and area are limited separately: 30000x10000 passes the
// side limit, but its 300,000,000 pixels exceed 16384 * 16384 = 268,435,456.
std::string SourceSizeProblem(long long width, long long height) {
    if (width <= 0 || height <= 0) return "the picture is empty";
    if (width > PhotoDecoder::MAX_SIDE || height > PhotoDecoder::MAX_SIDE ||
        static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height) > PhotoDecoder::MAX_SOURCE_PIXELS)
        return "the picture is " + std::to_string(width) + "x" + std::to_string(height) + ", larger than a photo may be";
    return {};
}

} // namespace

std::optional<PictureData> PhotoDecoder::Decode(std::span<const std::uint8_t> bytes, std::string& problem) {
    std::optional<Engine::DecodedImage> image = Engine::ImageDecoder::DecodeWithin(bytes, MAX_PIXELS, SourceSizeProblem, problem);
    if (!image) return std::nullopt;
    PictureData picture;
    picture.Width = image->width;
    picture.Height = image->height;
    picture.Colors.resize(static_cast<std::size_t>(image->width) * static_cast<std::size_t>(image->height));
    const int channels = image->channels;
    // Files store the top row first; pictures keep row 0 at the bottom.
    for (int row = 0; row < image->height; ++row) {
        const std::uint8_t* in = image->pixels.data() + static_cast<std::size_t>(row) * image->width * channels;
        // Of three rows, file row 0 goes to picture row 2 and file row 2 to row 0.
        Engine::Color32* out = picture.Colors.data() + static_cast<std::size_t>(image->height - 1 - row) * image->width;
        // `in` advances by the channel count, `out` by whole pixels.
        for (int x = 0; x < image->width; ++x, in += channels)
            out[x] = Engine::Color32(in[0], in[1], in[2], channels == 4 ? in[3] : 255);
    }
    return picture;
}

} // namespace PhotoImport
