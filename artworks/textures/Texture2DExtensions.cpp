/*
 * Resamples and crops pixel arrays, and offers the same steps for engine textures. ResizeTexture
 * and CropToSquare work on plain row-major arrays, while RealResize and ResizeAndCrop read a
 * texture's pixels, pass them through those two and write the result back with Store. Refused
 * sizes are logged, not thrown. The texture functions then report the size the texture really has,
 * so a caller notices a refusal by comparing it with the size it asked for.
 */
#include "artworks/textures/Texture2DExtensions.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "engine/render/Texture2D.h"

using Engine::Color32;

namespace {

constexpr const char* kBilinearUpscale = "RealResize: Do not use Bilinear filter while upscaling the texture!";

// The sides are tested for being positive before the casts to unsigned. A match also means that
// there is at least one pixel, so the index of the last one is never negative.
bool SizeMatches(std::size_t count, int width, int height) {
    return width > 0 && height > 0 && count == static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
}

// Rounds half to even (the current rounding mode is never changed here).
long long RoundHalfEven(float value) { return static_cast<long long>(std::nearbyint(value)); }

// Replaces the texture's pixels with a width x height RGBA32 picture and uploads it.
void Store(Engine::Texture2D& texture, int width, int height, std::span<const Color32> pixels) {
    // A refused size ends here, before pixels of the new size are handed to a texture of the old
    // one. Mipmaps are requested only when the texture already has more than one level.
    if (!texture.Reinitialize(width, height, Engine::TextureFormat::RGBA32, texture.MipmapCount() > 1)) return;
    texture.SetPixels32(pixels);
    texture.Apply();
}

} // namespace

std::optional<std::vector<Color32>> Texture2DExtensions::ResizeTexture(std::span<const Color32> colors, int texWidth,
                                                                       int texHeight, ImageFilterMode mode, int width,
                                                                       int height) {
    // The product is formed in 64 bits, since 65536 x 65536 would overflow an int before it could
    // be compared.
    if (!SizeMatches(colors.size(), texWidth, texHeight) || width <= 0 || height <= 0 ||
        static_cast<long long>(width) * height > INT_MAX) {
        Engine::Debug::LogErrorFormat("ResizeTexture: cannot resize {0} colours as {1}x{2} to {3}x{4}", colors.size(),
                                      texWidth, texHeight, width, height);
        return std::nullopt;
    }
    // Growth on one axis is enough for a refusal: 100x100 to 50x120 is turned down although the
    // width shrinks.
    if (mode == ImageFilterMode::Bilinear && (width > texWidth || height > texHeight)) {
        Engine::Debug::LogError(kBilinearUpscale);
        return std::nullopt;
    }
    // Source pixels per output pixel on each axis; the Average filter uses them as the size of its
    // box.
    const float ratioX = static_cast<float>(texWidth) / static_cast<float>(width);
    const float ratioY = static_cast<float>(texHeight) / static_cast<float>(height);
    const long long last = static_cast<long long>(colors.size()) - 1;
    const auto pixel = [&](long long x, long long y) -> const Color32& { return colors[static_cast<std::size_t>(x + y * texWidth)]; };

    std::vector<Color32> result(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    std::size_t i = 0;
    for (int y = 0; y < height; ++y) {
        // The source position of the output pixel's lower-left corner.
        const float v = static_cast<float>(y) / static_cast<float>(height) * static_cast<float>(texHeight);
        for (int x = 0; x < width; ++x, ++i) {
            const float u = static_cast<float>(x) / static_cast<float>(width) * static_cast<float>(texWidth);
            switch (mode) {
            case ImageFilterMode::Nearest: {
                // Column and row are rounded separately, with ties going to even: 0.5 becomes 0
                // and 1.5 becomes 2. The clamp keeps the index inside the array when a position
                // rounds past the last row.
                const long long entry = std::clamp(RoundHalfEven(u) + RoundHalfEven(v) * texWidth, 0LL, last);
                result[i] = colors[static_cast<std::size_t>(entry)];
                break;
            }
            case ImageFilterMode::Bilinear: {
                // Blends the four pixels around the position. Reducing a width of 5 to 4 puts
                // output column 1 at u = 1.25, so columns 1 and 2 are mixed with tx = 0.25. A
                // whole u makes x0 and x1 equal, and that column is used alone.
                const long long x0 = static_cast<long long>(std::floor(u));
                const long long y0 = static_cast<long long>(std::floor(v));
                // As neither side grows, u should not pass texWidth - 1; the limit covers float
                // rounding that lands just above it.
                const long long x1 = std::min<long long>(static_cast<long long>(std::ceil(u)), texWidth - 1);
                const long long y1 = std::min<long long>(static_cast<long long>(std::ceil(v)), texHeight - 1);
                const float tx = u - static_cast<float>(x0);
                const Color32 a = Color32::Lerp(pixel(x0, y0), pixel(x1, y0), tx);
                const Color32 b = Color32::Lerp(pixel(x0, y1), pixel(x1, y1), tx);
                result[i] = Color32::Lerp(a, b, v - static_cast<float>(y0));
                break;
            }
            case ImageFilterMode::Average: {
                // The box is centred on the source position, widened to whole pixels and cut at
                // the borders. From width 8 to 4 the ratio is 2: output column 1 has u = 2 and
                // averages columns 1 and 2, while column 0 has only source column 0 left.
                const long long fromX = std::max(static_cast<long long>(std::floor(u - ratioX * 0.5f)), 0LL);
                const long long toX = std::min(static_cast<long long>(std::ceil(u + ratioX * 0.5f)), static_cast<long long>(texWidth));
                const long long fromY = std::max(static_cast<long long>(std::floor(v - ratioY * 0.5f)), 0LL);
                const long long toY = std::min(static_cast<long long>(std::ceil(v + ratioY * 0.5f)), static_cast<long long>(texHeight));
                long long r = 0, g = 0, b = 0, count = 0;
                for (long long sy = fromY; sy < toY; ++sy) {
                    for (long long sx = fromX; sx < toX; ++sx) {
                        const Color32& p = pixel(sx, sy);
                        r += p.r;
                        g += p.g;
                        b += p.b;
                        ++count;
                    }
                }
                if (count == 0) {
                    result[i] = Color32(0, 0, 0, 255);
                    break;
                }
                // The means are cut to whole values, not rounded. Source alpha is not averaged;
                // the result is opaque.
                const float n = static_cast<float>(count);
                result[i] = Color32(static_cast<std::uint8_t>(static_cast<float>(r) / n), static_cast<std::uint8_t>(static_cast<float>(g) / n),
                                    static_cast<std::uint8_t>(static_cast<float>(b) / n), 255);
                break;
            }
            }
        }
    }
    return result;
}

// Uses the caller's array as scratch space: its front is overwritten with the square and its
// length stays the same, so it no longer holds the original picture afterwards. The square is
// returned as a separate vector.
std::vector<Color32> Texture2DExtensions::CropToSquare(std::vector<Color32>& colors, int texWidth, int texHeight, int& side) {
    if (!SizeMatches(colors.size(), texWidth, texHeight)) {
        Engine::Debug::LogErrorFormat("CropToSquare: {0} colours are not a {1}x{2} picture", colors.size(), texWidth, texHeight);
        side = 0;
        return {};
    }
    side = std::min(texWidth, texHeight);
    // A tall picture skips whole rows and a wide one skips columns: 4x10 starts at 3 rows * 4 =
    // 12, and 10x4 at 3. An odd surplus leaves the extra line at the far end, so 4x9 drops 2 rows
    // before the square and 3 after it.
    const std::size_t start = texHeight > texWidth ? static_cast<std::size_t>(texWidth) * static_cast<std::size_t>((texHeight - side) / 2)
                                                   : static_cast<std::size_t>((texWidth - side) / 2);
    // Every read lies at or beyond its write, so copying forward in place is safe.
    for (int r = 0; r < side; ++r) {
        // Reads step by the old width and writes by the new side: for 10x4, row 1 is read from 13
        // and written to 4.
        const std::size_t from = start + static_cast<std::size_t>(r) * texWidth;
        const std::size_t to = static_cast<std::size_t>(r) * side;
        for (int c = 0; c < side; ++c) colors[to + c] = colors[from + c];
    }
    const std::size_t kept = static_cast<std::size_t>(side) * static_cast<std::size_t>(side);
    return std::vector<Color32>(colors.begin(), colors.begin() + static_cast<std::ptrdiff_t>(kept));
}

Engine::Texture2D& Texture2DExtensions::RealResize(Engine::Texture2D& texture, ImageFilterMode mode, int width, int height,
                                                   Point2& size) {
    const std::vector<Color32> pixels = texture.GetPixels32();
    std::optional<std::vector<Color32>> resized =
        Texture2DExtensions::ResizeTexture(pixels, texture.Width(), texture.Height(), mode, width, height);
    if (resized) Store(texture, width, height, *resized);
    // Read back from the texture, so after a refused resize this is the old size and not the
    // requested one.
    size = Point2(texture.Width(), texture.Height());
    return texture;
}

Engine::Texture2D& Texture2DExtensions::RealResize(Engine::Texture2D& texture, ImageFilterMode mode, float scale, Point2& size) {
    // An exact scale of 1 skips reading back and uploading the pixels.
    if (scale == 1.0f) {
        size = Point2(texture.Width(), texture.Height());
        return texture;
    }
    // A small scale can round a side to 0, as 0.1 does for a width of 4; ResizeTexture then
    // refuses it and the texture stays unchanged.
    return RealResize(texture, mode, Engine::Mathf::RoundToInt(static_cast<float>(texture.Width()) * scale),
                      Engine::Mathf::RoundToInt(static_cast<float>(texture.Height()) * scale), size);
}

Engine::Texture2D& Texture2DExtensions::ResizeAndCrop(Engine::Texture2D& texture, ImageFilterMode mode, int minSide, int& size) {
    // Cropping comes first so that the resize to a square does not distort the proportions.
    if (texture.Width() != texture.Height()) {
        std::vector<Color32> pixels = texture.GetPixels32();
        int side = 0;
        const std::vector<Color32> square = CropToSquare(pixels, texture.Width(), texture.Height(), side);
        // A side of 0 means that the crop was refused, and the texture is then left alone.
        if (side > 0) Store(texture, side, side, square);
    }
    Point2 resized;
    RealResize(texture, mode, minSide, minSide, resized);
    // The crop is kept even when the resize is refused: a 300x200 texture asked for 256 with the
    // Bilinear filter ends as 200x200, and 200 is reported.
    size = texture.Width();
    return texture;
}
