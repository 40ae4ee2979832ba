/*
 * Encodes 8-bit pixel rows as a PNG in memory through libpng. Encode checks its arguments, builds
 * the row pointers and owns the libpng structs, while WriteRows runs the steps that may jump out
 * on an error. A PngWriteSession on Encode's stack links them: the callbacks reach it to append
 * bytes to the caller's vector and to keep the error text.
 */
#include "engine/render/PngEncoder.h"

#include <csetjmp>
#include <cstring>
#include <new>

#include <png.h>

namespace Engine {

namespace {

// libpng reports errors by jumping back through png_jmpbuf; the steps between the jump and its
// target hold no object with a destructor.
struct PngWriteSession {
    std::vector<std::uint8_t>* out = nullptr;
    char message[200] = {};
};

void OnPngError(png_structp png, png_const_charp message) {
    auto* session = static_cast<PngWriteSession*>(png_get_error_ptr(png));
    // The buffer starts zeroed and at most 199 of its 200 bytes are written, so the text stays
    // terminated even when cut.
    std::strncpy(session->message, message ? message : "libpng error", sizeof(session->message) - 1);
    // libpng requires that an error handler does not return; this lands at the setjmp in
    // WriteRows.
    png_longjmp(png, 1);
}

void OnPngWarning(png_structp, png_const_charp) {}

void WritePngBytes(png_structp png, png_bytep data, png_size_t length) {
    auto* session = static_cast<PngWriteSession*>(png_get_io_ptr(png));
    // A C++ exception must not pass through libpng's C frames, so it becomes a flag. png_error is
    // called after the catch block has ended, so the jump does not leave a handler that is still
    // active.
    bool grown = true;
    try {
        session->out->insert(session->out->end(), data, data + length);
    } catch (const std::bad_alloc&) {
        grown = false;
    }
    if (!grown) png_error(png, "out of memory");
}

void FlushPngBytes(png_structp) {}

int ColorType(int channels) {
    switch (channels) {
    case 1: return PNG_COLOR_TYPE_GRAY;
    case 2: return PNG_COLOR_TYPE_GRAY_ALPHA;
    case 3: return PNG_COLOR_TYPE_RGB;
    // Encode admits only 1 to 4 channels, so this case means 4.
    default: return PNG_COLOR_TYPE_RGBA;
    }
}

// The jumping part, kept apart so that no local with a destructor lives across setjmp.
bool WriteRows(png_structp png, png_infop info, PngWriteSession& session, png_bytepp rows, int width, int height,
               int channels, const PngEncodeSettings& settings) {
    // setjmp gives 0 on the direct call and nonzero after a jump, so a failure in any step below
    // returns false from here.
    if (setjmp(png_jmpbuf(png))) return false;
    png_set_write_fn(png, &session, WritePngBytes, FlushPngBytes);
    png_set_compression_level(png, settings.compressionLevel);
    // Zero leaves the choice of filters to libpng.
    if (settings.filters != 0) png_set_filter(png, PNG_FILTER_TYPE_BASE, settings.filters);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8, ColorType(channels),
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
    png_write_info(png, info);
    png_write_image(png, rows);
    png_write_end(png, info);
    return true;
}

} // namespace

bool PngEncoder::Encode(const std::uint8_t* pixels, int width, int height, int channels, std::size_t stride,
                        std::vector<std::uint8_t>& out, std::string& problem, const PngEncodeSettings& settings) {
    out.clear();
    if (width <= 0 || height <= 0 || !pixels) {
        problem = "the picture is empty";
        return false;
    }
    if (channels < 1 || channels > 4) {
        problem = "a pixel has " + std::to_string(channels) + " channels";
        return false;
    }
    // Padding after a row is allowed: 10 pixels of 3 channels need 30 bytes, so a stride of 32
    // passes and 29 is refused.
    if (stride < static_cast<std::size_t>(width) * static_cast<std::size_t>(channels)) {
        problem = "the rows overlap";
        return false;
    }
    if (settings.compressionLevel < 0 || settings.compressionLevel > 9) {
        problem = "compression level " + std::to_string(settings.compressionLevel) + " is not 0 to 9";
        return false;
    }
    std::vector<png_bytep> rows(static_cast<std::size_t>(height));
    for (int row = 0; row < height; ++row)
        rows[static_cast<std::size_t>(row)] =
            const_cast<png_bytep>(pixels + static_cast<std::size_t>(row) * stride);  // libpng only reads them
    // Rendered pictures usually shrink to well under their raw size; reserving a part of it
    // saves most of the regrowth.
    out.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * static_cast<std::size_t>(channels) / 4 + 1024);

    PngWriteSession session;
    session.out = &out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &session, OnPngError, OnPngWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    const bool written = info && WriteRows(png, info, session, rows.data(), width, height, channels, settings);
    // Reached after success and failure alike, since a jump ends inside WriteRows.
    png_destroy_write_struct(png ? &png : nullptr, info ? &info : nullptr);
    if (!written) {
        // The message is still empty if no error callback ran, as when a struct could not be
        // created silently.
        problem = session.message[0] ? session.message : "libpng could not start";
        // Drops the bytes written before the failure, so the caller gets no partial PNG.
        out.clear();
        return false;
    }
    return true;
}

} // namespace Engine
