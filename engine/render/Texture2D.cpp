/*
 * Keeps a texture's pixels in one tightly packed byte buffer and converts between its format and
 * the colours callers use. Pixel access turns coordinates into a byte offset, then goes through
 * the few read and write helpers that know the formats. Writing pixels does not announce them:
 * callers follow up with Apply or ApplyBlock, which raise the revision and record what has to be
 * uploaded, until AcknowledgeUpload clears that record. LoadImage and EncodeToPNG pass through the
 * image codecs and turn the row order over on the way. Sizes are checked against a process-wide
 * pixel limit before the buffer is allocated.
 */
#include "engine/render/Texture2D.h"

#include <algorithm>
#include <atomic>
#include <climits>
#include <cstring>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/render/AssetCreation.h"

#include "engine/render/ImageDecoder.h"

#include "engine/render/PngEncoder.h"

namespace Engine {

namespace {

// Atomic because the limit may be changed on one thread while another creates or loads a texture.
std::atomic<std::uint64_t> g_maxPixels{8192ull * 8192ull};

bool IsPng(std::span<const std::uint8_t> data) {
    static constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    return data.size() >= 8 && std::memcmp(data.data(), kSignature, 8) == 0;
}

// Empty string when the size is acceptable, else the reason.
std::string SizeProblem(long long width, long long height) {
    // Negative sizes must be refused before the casts below, which would turn them into huge
    // unsigned values. A zero width or height passes, giving an empty texture.
    if (width < 0 || height < 0) return "negative texture size " + std::to_string(width) + "x" + std::to_string(height);
    // Even two sizes of 2^32 - 1, the most a PNG header field can hold, multiply to less than
    // 2^64, so the product does not wrap.
    std::uint64_t pixels = static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height);
    if (pixels > Texture2D::MaxPixels())
        return "texture size " + std::to_string(width) + "x" + std::to_string(height) + " exceeds the limit of " +
               std::to_string(Texture2D::MaxPixels()) + " pixels";
    return {};
}

// The size a PNG's header claims, read directly: the decoder's own header scan already
// refuses some large sizes, and the limit must speak first.
bool PngHeaderSize(std::span<const std::uint8_t> data, long long& width, long long& height) {
    // A PNG starts with 8 signature bytes, a 4-byte chunk length and the chunk type at 12; the
    // width follows at 16 and the height at 20, hence the minimum of 24 bytes.
    if (!IsPng(data) || data.size() < 24 || std::memcmp(data.data() + 12, "IHDR", 4) != 0) return false;
    auto big32 = [&](std::size_t at) {
        // Big-endian: the bytes 0, 0, 1, 0 give 256. The top byte is widened first, so a value of
        // 2^31 or more stays positive instead of looking like a negative size.
        return (static_cast<long long>(data[at]) << 24) | (data[at + 1] << 16) | (data[at + 2] << 8) | data[at + 3];
    };
    width = big32(16);
    height = big32(20);
    return true;
}

// RGB565 words to and from bytes: a channel rounds to its bits, and widens back so that the
// largest value gives 255.
std::uint16_t PackRgb565(const Color32& c) {
    // Adding half the divisor makes the integer division round to nearest: 128 becomes (3968 +
    // 127) / 255 = 16 in five bits. Alpha has no place in the word and is dropped.
    const unsigned r = (c.r * 31u + 127u) / 255u, g = (c.g * 63u + 127u) / 255u, b = (c.b * 31u + 127u) / 255u;
    return static_cast<std::uint16_t>(r << 11 | g << 5 | b);
}

Color32 UnpackRgb565(std::uint16_t word) {
    const unsigned r = word >> 11, g = (word >> 5) & 63u, b = word & 31u;
    // The five-bit value 16 widens to (4080 + 15) / 31 = 132, and 31 widens to 255. Packing 132
    // again gives 16, so the stored value survives the round trip.
    return Color32(static_cast<std::uint8_t>((r * 255u + 15u) / 31u), static_cast<std::uint8_t>((g * 255u + 31u) / 63u),
                   static_cast<std::uint8_t>((b * 255u + 15u) / 31u), 255);
}

} // namespace

Texture2D::Texture2D(int width, int height, TextureFormat format, bool mipChain) {
    std::string problem = SizeProblem(width, height);
    // Checked before any pixel memory is taken. A constructor has no result to report failure
    // with, so it throws where Reinitialize logs and returns false.
    if (!problem.empty()) throw std::invalid_argument("Texture2D: " + problem);
    _width = width;
    _height = height;
    _format = format;
    _mipChain = mipChain;
    // Sets up the rule the other methods rely on: the buffer holds exactly width x height x bytes
    // per pixel, so a 2 by 2 RGB24 texture has 12 bytes. Widening before the multiplication keeps
    // it out of int range.
    _data.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * BytesPerPixel(format), 0);
    // Shared by all textures and atomic, so textures created on different threads get different
    // numbers. It starts at 1 because 0 stands for no native texture.
    static std::atomic<std::intptr_t> nextNativeId{1};
    _nativeId = nextNativeId++;
}

Texture2D* Texture2D::CreateExternalTexture(int width, int height, TextureFormat format, bool mipChain,
                                            std::intptr_t nativeTexture) {
    Texture2D* texture = CreateAsset<Texture2D>(width, height, format, mipChain);
    texture->_external = nativeTexture;
    return texture;
}

void Texture2D::UpdateExternalTexture(std::intptr_t nativeTexture) {
    // Zero in _external means the texture is not external, so accepting it here would turn the
    // wrapper back into an ordinary texture.
    if (nativeTexture == 0) return;
    _external = nativeTexture;
    Apply();
}

int Texture2D::BytesPerPixel(TextureFormat format) {
    switch (format) {
    case TextureFormat::Alpha8: return 1;
    case TextureFormat::RGB24: return 3;
    case TextureFormat::RGBA32: return 4;
    case TextureFormat::ARGB32: return 4;
    case TextureFormat::RGB565: return 2;
    }
    // Reached just for a value outside the enum, which is then sized like a four-byte format.
    return 4;
}

int Texture2D::MipmapCount() const {
    if (!_mipChain) return 1;
    int levels = 1;
    // Halves the longer side, rounding down, until it reaches 1: 256 by 64 gives 9 levels, and a
    // side of 5 goes 5, 2, 1 for 3 levels. An empty texture counts 1.
    for (int size = std::max(_width, _height); size > 1; size /= 2) ++levels;
    return levels;
}

std::uint64_t Texture2D::MaxPixels() { return g_maxPixels.load(); }
void Texture2D::SetMaxPixels(std::uint64_t pixels) { g_maxPixels.store(pixels); }

// ---------------------------------------------------------------------------
// Pixel access
// ---------------------------------------------------------------------------

int Texture2D::Fold(int coordinate, int size) const {
    switch (_wrapMode) {
    case TextureWrapMode::Clamp: return std::clamp(coordinate, 0, size - 1);
    case TextureWrapMode::Mirror: {
        // One period is the texture followed by its reflection.
        long long period = 2ll * size;
        // The remainder of a negative number is not positive in C++, so the period is added and
        // the remainder taken again. The 64-bit type leaves room for doubling the size.
        long long c = ((static_cast<long long>(coordinate) % period) + period) % period;
        // With size 4 the period is 8: coordinate 4 reads pixel 3, 5 reads 2, and -1 becomes 7 and
        // reads 0. Edge pixels therefore appear twice in a row.
        return static_cast<int>(c < size ? c : period - 1 - c);
    }
    case TextureWrapMode::Repeat: break;
    }
    // With size 4, coordinate -1 gives 3 and 4 gives 0. A mode value outside the enum also ends up
    // here.
    return static_cast<int>(((static_cast<long long>(coordinate) % size) + size) % size);
}

std::size_t Texture2D::Offset(int x, int y) const {
    // Does no range check, so callers fold the coordinates or test the block first. In a texture 4
    // pixels wide with 4 bytes each, (1, 2) lies at (2 * 4 + 1) * 4 = 36.
    return (static_cast<std::size_t>(y) * static_cast<std::size_t>(_width) + static_cast<std::size_t>(x)) *
           BytesPerPixel(_format);
}

Color32 Texture2D::Read32At(std::size_t offset) const {
    const std::uint8_t* p = _data.data() + offset;
    switch (_format) {
    case TextureFormat::Alpha8: return {255, 255, 255, p[0]};
    case TextureFormat::RGB24: return {p[0], p[1], p[2], 255};
    case TextureFormat::ARGB32: return {p[1], p[2], p[3], p[0]};
    case TextureFormat::RGB565: {
        std::uint16_t word;
        // Copied rather than read through a 16-bit pointer, which would break the aliasing rules
        // on a byte buffer. WriteAt stores the word the same way, so both use the machine's byte
        // order.
        std::memcpy(&word, p, sizeof word);
        return UnpackRgb565(word);
    }
    case TextureFormat::RGBA32: break;
    }
    return {p[0], p[1], p[2], p[3]};
}

Color Texture2D::ReadAt(std::size_t offset) const {
    const std::uint8_t* p = _data.data() + offset;
    constexpr float k = 1.0f / 255.0f;
    switch (_format) {
    case TextureFormat::Alpha8: return {1.0f, 1.0f, 1.0f, p[0] * k};
    case TextureFormat::RGB24: return {p[0] * k, p[1] * k, p[2] * k, 1.0f};
    case TextureFormat::ARGB32: return {p[1] * k, p[2] * k, p[3] * k, p[0] * k};
    case TextureFormat::RGB565: {
        // Goes through the byte reader so that float and byte access widen the packed channels
        // identically.
        const Color32 c = Read32At(offset);
        return {c.r * k, c.g * k, c.b * k, 1.0f};
    }
    case TextureFormat::RGBA32: break;
    }
    return {p[0] * k, p[1] * k, p[2] * k, p[3] * k};
}

// Channels the format lacks are lost: Alpha8 keeps just alpha, while RGB24 and RGB565 drop it.
// Nothing is marked as changed here.
void Texture2D::WriteAt(std::size_t offset, const Color32& c) {
    std::uint8_t* p = _data.data() + offset;
    switch (_format) {
    case TextureFormat::Alpha8: p[0] = c.a; return;
    case TextureFormat::RGB24: p[0] = c.r; p[1] = c.g; p[2] = c.b; return;
    case TextureFormat::RGBA32: p[0] = c.r; p[1] = c.g; p[2] = c.b; p[3] = c.a; return;
    case TextureFormat::ARGB32: p[0] = c.a; p[1] = c.r; p[2] = c.g; p[3] = c.b; return;
    case TextureFormat::RGB565: {
        const std::uint16_t word = PackRgb565(c);
        std::memcpy(p, &word, sizeof word);
        return;
    }
    }
}

bool Texture2D::BlockInside(int x, int y, int blockWidth, int blockHeight) const {
    // Compares with the space left instead of adding x and the block width, a sum that could
    // overflow int for a huge block. When x lies beyond the width, the space left is negative and
    // no block fits. Blocks of zero size are accepted.
    return x >= 0 && y >= 0 && blockWidth >= 0 && blockHeight >= 0 && blockWidth <= _width - x &&
           blockHeight <= _height - y;
}

Color Texture2D::GetPixel(int x, int y) const {
    // Fold needs a positive size; with 0 its remainder would divide by zero.
    if (_width == 0 || _height == 0) return {};
    return ReadAt(Offset(Fold(x, _width), Fold(y, _height)));
}

void Texture2D::SetPixel(int x, int y, const Color& color) {
    if (_width == 0 || _height == 0) return;
    WriteAt(Offset(Fold(x, _width), Fold(y, _height)), Color32(color));
}

// For an empty texture this is a block of zero size, which passes the test and gives an empty
// vector without an error.
std::vector<Color> Texture2D::GetPixels() const { return GetPixels(0, 0, _width, _height); }

std::vector<Color> Texture2D::GetPixels(int x, int y, int blockWidth, int blockHeight) const {
    if (!BlockInside(x, y, blockWidth, blockHeight)) {
        Debug::LogError("Texture2D.GetPixels: the block lies outside the texture", this);
        return {};
    }
    std::vector<Color> out;
    out.reserve(static_cast<std::size_t>(blockWidth) * static_cast<std::size_t>(blockHeight));
    for (int row = 0; row < blockHeight; ++row)
        for (int column = 0; column < blockWidth; ++column) out.push_back(ReadAt(Offset(x + column, y + row)));
    return out;
}

void Texture2D::SetPixels(std::span<const Color> colors) { SetPixels(0, 0, _width, _height, colors); }

void Texture2D::SetPixels(int x, int y, int blockWidth, int blockHeight, std::span<const Color> colors) {
    if (!BlockInside(x, y, blockWidth, blockHeight)) {
        Debug::LogError("Texture2D.SetPixels: the block lies outside the texture", this);
        return;
    }
    // Both tests come before the first write, so a refused call leaves the pixels untouched.
    if (colors.size() != static_cast<std::size_t>(blockWidth) * static_cast<std::size_t>(blockHeight)) {
        Debug::LogError("Texture2D.SetPixels: expected " +
                            std::to_string(static_cast<std::size_t>(blockWidth) * static_cast<std::size_t>(blockHeight)) +
                            " colours, got " +
                            std::to_string(colors.size()),
                        this);
        return;
    }
    // Walks the colours row by row from the block's bottom row, the order GetPixels returns them
    // in, so its result can be written straight back.
    std::size_t i = 0;
    for (int row = 0; row < blockHeight; ++row)
        for (int column = 0; column < blockWidth; ++column) WriteAt(Offset(x + column, y + row), Color32(colors[i++]));
}

std::vector<Color32> Texture2D::GetPixels32() const {
    std::vector<Color32> out;
    out.reserve(static_cast<std::size_t>(_width) * static_cast<std::size_t>(_height));
    const std::size_t stride = BytesPerPixel(_format);
    // Rows have no padding, so stepping by one pixel through the whole buffer visits them in order
    // from the bottom row.
    for (std::size_t offset = 0; offset < _data.size(); offset += stride) out.push_back(Read32At(offset));
    return out;
}

void Texture2D::SetPixels32(std::span<const Color32> colors) {
    if (colors.size() != static_cast<std::size_t>(_width) * static_cast<std::size_t>(_height)) {
        Debug::LogError("Texture2D.SetPixels32: expected " +
                            std::to_string(static_cast<std::size_t>(_width) * static_cast<std::size_t>(_height)) +
                            " colours, got " +
                            std::to_string(colors.size()),
                        this);
        return;
    }
    const std::size_t stride = BytesPerPixel(_format);
    for (std::size_t i = 0; i < colors.size(); ++i) WriteAt(i * stride, colors[i]);
}

bool Texture2D::LoadRawTextureData(std::span<const std::uint8_t> data) {
    // An exact match keeps the buffer in step with the size and format, which do not change here.
    if (data.size() != _data.size()) {
        Debug::LogError("Texture2D.LoadRawTextureData: expected " + std::to_string(_data.size()) + " bytes, got " +
                            std::to_string(data.size()),
                        this);
        return false;
    }
    std::copy(data.begin(), data.end(), _data.begin());
    return true;
}

void Texture2D::Apply() {
    ++_revision;
    _wholeChanged = true;
    // The full upload covers any recorded blocks, so they are dropped.
    _changedBlocks.clear();
}

void Texture2D::ApplyBlock(int x, int y, int blockWidth, int blockHeight) {
    // Cuts the block to the texture: in a 10 by 10 texture, a block of 5 by 5 at (-2, 8) is
    // recorded as 3 by 2 at (0, 8). If nothing remains, the revision stays as it is.
    const int x0 = std::max(0, x), y0 = std::max(0, y);
    const int x1 = std::min(_width, x + blockWidth), y1 = std::min(_height, y + blockHeight);
    if (x1 <= x0 || y1 <= y0) return;
    // Raised even when a full upload is already due, since the revision is how the GPU side learns
    // that something changed.
    ++_revision;
    if (_wholeChanged) return;
    // Past a few dozen blocks one upload of everything is cheaper than many small ones.
    constexpr std::size_t kMostBlocks = 64;
    // Up to 64 blocks are listed; the next one replaces the list with a full upload, which also
    // bounds its length.
    if (_changedBlocks.size() >= kMostBlocks) {
        _wholeChanged = true;
        _changedBlocks.clear();
        return;
    }
    _changedBlocks.push_back({x0, y0, x1 - x0, y1 - y0});
}

// Can be const because the upload record is mutable, so code holding a const texture can clear it.
// The revision is left alone.
void Texture2D::AcknowledgeUpload() const {
    _wholeChanged = false;
    _changedBlocks.clear();
}

bool Texture2D::Reinitialize(int width, int height, TextureFormat format, bool mipChain) {
    std::string problem = SizeProblem(width, height);
    // Tested before any member changes, so a refused size keeps the old pixels and settings.
    if (!problem.empty()) {
        Debug::LogError("Texture2D.Reinitialize: " + problem, this);
        return false;
    }
    _data.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * BytesPerPixel(format), 0);
    _width = width;
    _height = height;
    _format = format;
    _mipChain = mipChain;
    return true;
}

// ---------------------------------------------------------------------------
// Image files
// ---------------------------------------------------------------------------

bool Texture2D::LoadImage(std::span<const std::uint8_t> data) {
    if (data.empty() || data.size() > static_cast<std::size_t>(INT_MAX)) {
        Debug::LogError("Texture2D.LoadImage: no image data of a usable size", this);
        return false;
    }
    long long claimedWidth = 0, claimedHeight = 0;
    // Data that is not a PNG, or lacks a readable header, skips this early test. The decoder below
    // is given SizeProblem as well.
    if (PngHeaderSize(data, claimedWidth, claimedHeight)) {
        std::string problem = SizeProblem(claimedWidth, claimedHeight);
        if (!problem.empty()) {
            Debug::LogError("Texture2D.LoadImage: " + problem, this);
            return false;
        }
    }
    std::string problem;
    std::optional<DecodedImage> image = ImageDecoder::Decode(data, SizeProblem, problem);
    if (!image) {
        Debug::LogError("Texture2D.LoadImage: " + problem, this);
        return false;
    }
    // Anything but four channels is taken as three bytes per pixel, and the row size below follows
    // from that.
    const TextureFormat format = image->channels == 4 ? TextureFormat::RGBA32 : TextureFormat::RGB24;
    const int width = image->width;
    const int height = image->height;
    const int wanted = BytesPerPixel(format);
    const std::uint8_t* pixels = image->pixels.data();

    // Files store the top row first; textures keep the bottom row first.
    const std::size_t rowBytes = static_cast<std::size_t>(width) * wanted;
    // Built in a separate buffer, so the old pixels stay in place until the members are replaced
    // together. In an image 3 rows high, file row 0 goes to texture row 2 and row 1 stays in the
    // middle.
    std::vector<std::uint8_t> flipped(rowBytes * static_cast<std::size_t>(height));
    for (int row = 0; row < height; ++row)
        std::memcpy(flipped.data() + static_cast<std::size_t>(height - 1 - row) * rowBytes,
                    pixels + static_cast<std::size_t>(row) * rowBytes, rowBytes);

    _data = std::move(flipped);
    _width = width;
    _height = height;
    // The format is replaced with the pixels because the byte offsets depend on it; wrap mode,
    // filter mode and the mip chain setting are kept.
    _format = format;
    Apply();
    return true;
}

std::vector<std::uint8_t> Texture2D::EncodeToPNG() const {
    if (_width == 0 || _height == 0) {
        Debug::LogError("Texture2D.EncodeToPNG: the texture is empty", this);
        return {};
    }
    // These formats read with alpha 255, so a fourth channel would carry nothing.
    const bool opaque = _format == TextureFormat::RGB24 || _format == TextureFormat::RGB565;
    const int channels = opaque ? 3 : 4;
    const std::size_t rowBytes = static_cast<std::size_t>(_width) * channels;
    if (rowBytes > static_cast<std::size_t>(INT_MAX)) {
        Debug::LogError("Texture2D.EncodeToPNG: the texture is too wide to encode", this);
        return {};
    }
    std::vector<std::uint8_t> topDown(rowBytes * static_cast<std::size_t>(_height));
    for (int row = 0; row < _height; ++row) {
        // The inverse of the flip in LoadImage: texture row 0, the bottom one, becomes the last
        // row of the file.
        std::uint8_t* out = topDown.data() + static_cast<std::size_t>(_height - 1 - row) * rowBytes;
        // These two already hold their bytes in the order the file needs and with the same pixel
        // size, so whole rows are copied. The other formats are converted pixel by pixel through
        // Read32At.
        if (_format == TextureFormat::RGB24 || _format == TextureFormat::RGBA32) {
            std::memcpy(out, _data.data() + Offset(0, row), rowBytes);
            continue;
        }
        for (int x = 0; x < _width; ++x, out += channels) {
            const Color32 c = Read32At(Offset(x, row));
            out[0] = c.r, out[1] = c.g, out[2] = c.b;
            if (!opaque) out[3] = c.a;
        }
    }
    std::vector<std::uint8_t> png;
    std::string problem;
    // On failure an empty vector is returned instead of whatever the encoder may have written so
    // far.
    if (!PngEncoder::Encode(topDown.data(), _width, _height, channels, rowBytes, png, problem)) {
        Debug::LogError("Texture2D.EncodeToPNG: encoding failed: " + problem, this);
        return {};
    }
    return png;
}

} // namespace Engine
