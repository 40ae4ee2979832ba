// The CPU side of 2D textures: pixel storage with rows bottom-up (y = 0 is the bottom row),
// pixel access in float and byte colours, PNG/JPEG decoding and PNG encoding, and the
// sampler settings. The GPU side compares Revision() with what it last uploaded, and uploads
// only the changed blocks when nothing but blocks changed since.
#pragma once

#include <cstdint>
#include <cstddef>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Color.h"

namespace Engine {

// Pixel layouts a texture keeps; the numbers follow the original engine's. ARGB32 holds the
// bytes alpha, red, green, blue; RGB565 one 16-bit word per pixel in the machine's byte
// order, red in the top 5 bits, green in the middle 6, blue in the low 5.
enum class TextureFormat { Alpha8 = 1, RGB24 = 3, RGBA32 = 4, ARGB32 = 5, RGB565 = 7 };

// How coordinates outside the texture are folded back in.
enum class TextureWrapMode { Repeat = 0, Clamp = 1, Mirror = 2 };

// A block of pixels, origin bottom left.
struct TextureBlock {
    int x = 0, y = 0, width = 0, height = 0;
};

// How the GPU side filters the texture when sampling.
enum class FilterMode { Point = 0, Bilinear = 1, Trilinear = 2 };

// A 2D texture's pixels and sampler settings; an asset object.
class Texture2D : public Object {
public:
    // Zero-filled pixels (transparent black). Throws std::invalid_argument for a negative
    // size or one above MaxPixels().
    Texture2D(int width, int height, TextureFormat format = TextureFormat::RGBA32, bool mipChain = false);

    int Width() const { return _width; }
    int Height() const { return _height; }
    TextureFormat Format() const { return _format; }
    // 1 without a mip chain; else the number of levels down to 1x1. Only level 0 is kept
    // here: the GPU side builds the smaller levels.
    int MipmapCount() const;

    TextureWrapMode WrapMode() const { return _wrapMode; }
    void SetWrapMode(TextureWrapMode mode) { _wrapMode = mode; }
    Engine::FilterMode FilterMode() const { return _filterMode; }
    void SetFilterMode(Engine::FilterMode mode) { _filterMode = mode; }

    // Bytes per pixel of a format (1 to 4).
    static int BytesPerPixel(TextureFormat format);

    // --- native textures ---
    // An opaque number, never 0, that names this texture to native code (a native texture
    // loader keys its work by it). An external texture answers the native texture it wraps.
    // Nothing in the engine reads memory through it.
    std::intptr_t GetNativeTexturePtr() const { return _external ? _external : _nativeId; }
    // A texture owned by the current runtime that stands for `nativeTexture`, a texture made
    // outside the engine (kept only as a number, never dereferenced). It draws with its own
    // pixels, transparent black at `width` by `height`. Throws as the constructor does, and
    // std::logic_error without a runtime.
    static Texture2D* CreateExternalTexture(int width, int height, TextureFormat format, bool mipChain,
                                            std::intptr_t nativeTexture);
    // Points an external texture at another native texture; 0 is ignored. Counts as an Apply.
    void UpdateExternalTexture(std::intptr_t nativeTexture);
    bool IsExternal() const { return _external != 0; }

    // --- pixels (float colours) ---
    // Coordinates outside the texture are folded by WrapMode. RGB24 and RGB565 read alpha 1
    // (RGB565 widens its channels so 31 or 63 reads 1); Alpha8 reads white with its alpha.
    // An empty texture reads transparent black.
    Color GetPixel(int x, int y) const;
    // Writes through the same folding; an empty texture ignores the call. Channels are
    // clamped to [0, 1] and truncated to bytes (0.5 gives 127); RGB565 then rounds the
    // bytes to its 5 and 6 bits.
    void SetPixel(int x, int y, const Color& color);
    // All pixels row by row from the bottom row.
    std::vector<Color> GetPixels() const;
    // A block; empty with an error when the block does not lie inside the texture.
    std::vector<Color> GetPixels(int x, int y, int blockWidth, int blockHeight) const;
    // `colors` must hold Width() x Height() entries, else an error is logged and nothing changes.
    void SetPixels(std::span<const Color> colors);
    // A block that must lie inside the texture, with blockWidth x blockHeight colours.
    void SetPixels(int x, int y, int blockWidth, int blockHeight, std::span<const Color> colors);

    // --- pixels (byte colours) ---
    std::vector<Color32> GetPixels32() const;
    void SetPixels32(std::span<const Color32> colors);

    // --- raw data ---
    // Level 0 in the texture's format, rows bottom-up, no padding.
    std::span<const std::uint8_t> GetRawTextureData() const { return _data; }
    // The same pixels for writing in place; call Apply or ApplyBlock afterwards.
    std::span<std::uint8_t> GetWritableRawTextureData() { return _data; }
    // Replaces the pixels; the size must match exactly, else an error and false.
    bool LoadRawTextureData(std::span<const std::uint8_t> data);

    // Changes size and format; the pixels become transparent black. False with an error
    // for a negative size or one above MaxPixels(), leaving the texture as it was.
    bool Reinitialize(int width, int height, TextureFormat format, bool mipChain);

    // Decodes PNG or JPEG data and replaces size, format and pixels: PNG becomes RGBA32,
    // JPEG becomes RGB24. The image size is checked against MaxPixels() before any pixel
    // memory is taken. On failure logs an error, answers false and leaves the texture as it
    // was. Counts as an Apply.
    bool LoadImage(std::span<const std::uint8_t> data);

    // The pixels as a PNG file (Alpha8 becomes white with alpha, RGB565 RGB, ARGB32 RGBA);
    // empty with an error when
    // the texture is empty or encoding fails.
    std::vector<std::uint8_t> EncodeToPNG() const;

    // Marks the pixels changed so the GPU side uploads them again.
    void Apply();
    // Marks only the block changed (cut to the texture): the GPU side uploads just the
    // blocks changed since its last upload, unless Apply was called meanwhile.
    void ApplyBlock(int x, int y, int blockWidth, int blockHeight);
    // For the GPU side: whether everything must go up, else the blocks that changed since
    // the last AcknowledgeUpload.
    bool WholeChanged() const { return _wholeChanged; }
    const std::vector<TextureBlock>& ChangedBlocks() const { return _changedBlocks; }
    void AcknowledgeUpload() const;
    // Grows on every Apply (and LoadImage). Starts at 1 so a texture nobody uploaded yet
    // differs from an uploader's initial 0.
    std::uint64_t Revision() const { return _revision; }

    // Largest width x height a texture may have (constructor, Reinitialize, LoadImage).
    // Default 8192 x 8192. Safe to change from any thread.
    static std::uint64_t MaxPixels();
    static void SetMaxPixels(std::uint64_t pixels);

private:
    std::size_t Offset(int x, int y) const;
    // Folds a coordinate into [0, size) by the wrap mode; size must be positive.
    int Fold(int coordinate, int size) const;
    Color32 Read32At(std::size_t offset) const;
    Color ReadAt(std::size_t offset) const;
    void WriteAt(std::size_t offset, const Color32& color);
    bool BlockInside(int x, int y, int blockWidth, int blockHeight) const;

    int _width = 0;
    int _height = 0;
    TextureFormat _format = TextureFormat::RGBA32;
    bool _mipChain = false;
    TextureWrapMode _wrapMode = TextureWrapMode::Repeat;
    Engine::FilterMode _filterMode = Engine::FilterMode::Bilinear;
    std::uint64_t _revision = 1;
    std::intptr_t _nativeId = 0;
    std::intptr_t _external = 0;
    std::vector<std::uint8_t> _data;
    mutable bool _wholeChanged = true;
    mutable std::vector<TextureBlock> _changedBlocks;
};

} // namespace Engine
