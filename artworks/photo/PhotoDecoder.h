// Decoding of a player's photo for the photo import: the bytes of a PNG or JPEG file become a
// picture record (RGBA, row 0 at the bottom). The file's claimed size is checked before any
// pixel memory is taken; a picture above MAX_PIXELS is scaled down while it is decoded, one
// within it is kept exactly as it is. Safe on any thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "artworks/photo/PictureData.h"

namespace PhotoImport {

// Static photo decoding; no state.
class PhotoDecoder {
public:
    PhotoDecoder() = delete;

    // Pictures above this many pixels are scaled down on decode to fit it.
    static constexpr std::uint64_t MAX_PIXELS = 4096ull * 4096ull;
    // Files that claim a side above this, or more pixels than MAX_SOURCE_PIXELS, are refused
    // before decoding.
    static constexpr long long MAX_SIDE = 32768;
    static constexpr std::uint64_t MAX_SOURCE_PIXELS = 16384ull * 16384ull;
    // Files longer than this are refused unread by callers that read files (the page).
    static constexpr std::size_t MAX_FILE_BYTES = 64u * 1024u * 1024u;

    // The picture in the bytes (LOD 0), or none with the reason in `problem`: not a PNG or
    // JPEG, a claimed size above the limits, an empty or damaged picture.
    static std::optional<PictureData> Decode(std::span<const std::uint8_t> bytes, std::string& problem);
};

} // namespace PhotoImport
