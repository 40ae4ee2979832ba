#include "engine/render/ImageDecoder.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstring>

#include <jpeglib.h>
#include <png.h>

namespace Engine {

namespace {

constexpr std::uint8_t PNG_SIGNATURE[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// Upper bound of libjpeg's working memory (progressive files keep every coefficient).
constexpr long JPEG_MAX_MEMORY = 512L * 1024 * 1024;

std::optional<DecodedImage> DecodePng(std::span<const std::uint8_t> data, const ImageDecoder::SizeCheck& check,
                                      std::string& problem) {
    // The simplified API keeps libpng's error jumps inside libpng.
    png_image image;
    std::memset(&image, 0, sizeof(image));
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, data.data(), data.size())) {
        problem = std::string("PNG header: ") + image.message;
        png_image_free(&image);
        return std::nullopt;
    }
    if (std::string refused = check(image.width, image.height); !refused.empty() || image.width == 0 || image.height == 0) {
        problem = refused.empty() ? std::string("empty image") : refused;
        png_image_free(&image);
        return std::nullopt;
    }
    image.format = PNG_FORMAT_RGBA;
    DecodedImage decoded;
    decoded.width = static_cast<int>(image.width);
    decoded.height = static_cast<int>(image.height);
    decoded.channels = 4;
    decoded.pixels.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, decoded.pixels.data(), 0, nullptr)) {
        problem = std::string("PNG data: ") + image.message;
        png_image_free(&image);
        return std::nullopt;
    }
    // Warnings (an odd colour profile, a damaged ancillary chunk that was skipped) leave
    // the picture whole; damage to the image data itself fails the read above.
    return decoded;
}

// libjpeg reports errors through a callback that must not return: it jumps back to the
// decoding step that is running. The steps hold no object with a destructor, so the jump
// skips nothing that needs cleaning up; the caller owns every allocation.
struct JpegErrors {
    jpeg_error_mgr base;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
    bool warned;
};

void OnJpegError(j_common_ptr info) {
    auto* errors = reinterpret_cast<JpegErrors*>(info->err);
    (*info->err->format_message)(info, errors->message);
    std::longjmp(errors->jump, 1);
}

// Level -1 is a warning about corrupt data (libjpeg would fill the gap and go on); trace
// messages (level 0 and up) are dropped.
void OnJpegMessage(j_common_ptr info, int level) {
    auto* errors = reinterpret_cast<JpegErrors*>(info->err);
    if (level >= 0 || errors->warned) return;
    (*info->err->format_message)(info, errors->message);
    errors->warned = true;
}

struct JpegSession {
    jpeg_decompress_struct info;
    JpegErrors errors;
    bool created = false;
};

bool JpegReadHeader(JpegSession& session, const std::uint8_t* data, std::size_t size) {
    if (setjmp(session.errors.jump)) return false;
    jpeg_create_decompress(&session.info);
    session.created = true;
    session.info.mem->max_memory_to_use = JPEG_MAX_MEMORY;
    jpeg_mem_src(&session.info, data, static_cast<unsigned long>(size));
    jpeg_read_header(&session.info, TRUE);
    session.info.out_color_space = JCS_RGB;
    jpeg_calc_output_dimensions(&session.info);
    return true;
}

// Picks libjpeg's smallest scaling of 1/2, 1/4 or 1/8 whose output holds at most maxPixels;
// false when even 1/8 is larger. Only called for pictures above the cap.
bool JpegChooseScale(JpegSession& session, std::uint64_t maxPixels) {
    if (setjmp(session.errors.jump)) return false;
    for (unsigned denominator = 2; denominator <= 8; denominator *= 2) {
        session.info.scale_num = 1;
        session.info.scale_denom = denominator;
        jpeg_calc_output_dimensions(&session.info);
        if (static_cast<std::uint64_t>(session.info.output_width) * session.info.output_height <= maxPixels) return true;
    }
    std::snprintf(session.errors.message, sizeof(session.errors.message), "no scaling down to 1/8 fits %llu pixels",
                  static_cast<unsigned long long>(maxPixels));
    return false;
}

bool JpegReadPixels(JpegSession& session, std::uint8_t* pixels, std::size_t rowBytes) {
    if (setjmp(session.errors.jump)) return false;
    jpeg_start_decompress(&session.info);
    if (session.info.output_components != 3) {
        std::snprintf(session.errors.message, sizeof(session.errors.message), "unexpected %d components",
                      session.info.output_components);
        return false;
    }
    while (session.info.output_scanline < session.info.output_height) {
        JSAMPROW row = pixels + static_cast<std::size_t>(session.info.output_scanline) * rowBytes;
        jpeg_read_scanlines(&session.info, &row, 1);
    }
    jpeg_finish_decompress(&session.info);
    return true;
}

// maxPixels 0: no cap, the picture decodes at its own size.
std::optional<DecodedImage> DecodeJpeg(std::span<const std::uint8_t> data, const ImageDecoder::SizeCheck& check,
                                       std::string& problem, std::uint64_t maxPixels = 0) {
    JpegSession session;
    std::memset(&session.info, 0, sizeof(session.info));
    session.info.err = jpeg_std_error(&session.errors.base);
    session.errors.base.error_exit = OnJpegError;
    session.errors.base.emit_message = OnJpegMessage;
    session.errors.message[0] = '\0';
    session.errors.warned = false;
    std::optional<DecodedImage> result;
    if (!JpegReadHeader(session, data.data(), data.size())) {
        problem = std::string("JPEG header: ") + session.errors.message;
    } else if (std::string refused = check(session.info.output_width, session.info.output_height);
               !refused.empty() || session.info.output_width == 0 || session.info.output_height == 0) {
        problem = refused.empty() ? std::string("empty image") : refused;
    } else if (maxPixels != 0 &&
               static_cast<std::uint64_t>(session.info.output_width) * session.info.output_height > maxPixels &&
               !JpegChooseScale(session, maxPixels)) {
        problem = std::string("JPEG size: ") + session.errors.message;
    } else {
        DecodedImage decoded;
        decoded.width = static_cast<int>(session.info.output_width);
        decoded.height = static_cast<int>(session.info.output_height);
        decoded.channels = 3;
        const std::size_t rowBytes = static_cast<std::size_t>(decoded.width) * 3;
        decoded.pixels.resize(rowBytes * static_cast<std::size_t>(decoded.height));
        if (!JpegReadPixels(session, decoded.pixels.data(), rowBytes)) {
            problem = std::string("JPEG data: ") + session.errors.message;
        } else if (session.errors.warned) {
            problem = std::string("JPEG data: ") + session.errors.message;
        } else {
            result = std::move(decoded);
        }
    }
    if (session.created) jpeg_destroy_decompress(&session.info);
    return result;
}

// --- PNG scaled while it is read (pictures above a cap) ---
// libpng's low-level reader hands over one row at a time, so a picture above the cap is
// averaged down in square blocks without its full-size pixels ever being held. Errors jump
// back through png_jmpbuf; as with JPEG, the jumping steps hold no object with a destructor.

struct PngSession {
    png_structp png = nullptr;
    png_infop info = nullptr;
    const std::uint8_t* data = nullptr;
    std::size_t size = 0;
    std::size_t offset = 0;
    char message[200] = {};
};

void OnPngError(png_structp png, png_const_charp message) {
    auto* session = static_cast<PngSession*>(png_get_error_ptr(png));
    std::snprintf(session->message, sizeof(session->message), "%s", message);
    png_longjmp(png, 1);
}

void OnPngWarning(png_structp, png_const_charp) {}

void ReadPngBytes(png_structp png, png_bytep out, png_size_t length) {
    auto* session = static_cast<PngSession*>(png_get_io_ptr(png));
    if (session->size - session->offset < length) png_error(png, "the file ends inside the image");
    std::memcpy(out, session->data + session->offset, length);
    session->offset += length;
}

// Reads the header and sets the transforms to 8-bit RGBA; false with the message on error.
bool PngReadInfo(PngSession& session, png_uint_32& width, png_uint_32& height, bool& interlaced) {
    if (setjmp(png_jmpbuf(session.png))) return false;
    png_set_read_fn(session.png, &session, ReadPngBytes);
    png_set_user_limits(session.png, 0x7fffffff, 0x7fffffff);
    png_read_info(session.png, session.info);
    width = png_get_image_width(session.png, session.info);
    height = png_get_image_height(session.png, session.info);
    interlaced = png_get_interlace_type(session.png, session.info) != PNG_INTERLACE_NONE;
    const int colorType = png_get_color_type(session.png, session.info);
    png_set_expand(session.png);
    png_set_strip_16(session.png);
    if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(session.png);
    png_set_add_alpha(session.png, 0xFF, PNG_FILLER_AFTER);
    png_read_update_info(session.png, session.info);
    if (png_get_rowbytes(session.png, session.info) != static_cast<png_size_t>(width) * 4) {
        std::snprintf(session.message, sizeof(session.message), "rows do not expand to RGBA");
        return false;
    }
    return true;
}

// Reads every row into `row` and averages blocks of factor x factor pixels into `out`
// (outWidth x outHeight RGBA, top row first), summing into `sums` (outWidth * 4 entries).
bool PngReadScaled(PngSession& session, png_uint_32 width, png_uint_32 height, png_uint_32 factor, std::uint8_t* row,
                   std::uint32_t* sums, std::uint8_t* out, png_uint_32 outWidth) {
    if (setjmp(png_jmpbuf(session.png))) return false;
    for (png_uint_32 y = 0; y < height; ++y) {
        png_read_row(session.png, row, nullptr);
        for (png_uint_32 x = 0; x < width; ++x)
            for (int c = 0; c < 4; ++c) sums[(x / factor) * 4 + c] += row[x * 4 + c];
        const bool blockEnds = (y + 1) % factor == 0 || y + 1 == height;
        if (!blockEnds) continue;
        const png_uint_32 rows = y % factor + 1;
        std::uint8_t* outRow = out + static_cast<std::size_t>(y / factor) * outWidth * 4;
        for (png_uint_32 bx = 0; bx < outWidth; ++bx) {
            const png_uint_32 columns = std::min(factor, width - bx * factor);
            const std::uint32_t count = columns * rows;
            for (int c = 0; c < 4; ++c) {
                outRow[bx * 4 + c] = static_cast<std::uint8_t>((sums[bx * 4 + c] + count / 2) / count);
                sums[bx * 4 + c] = 0;
            }
        }
    }
    return true;
}

std::optional<DecodedImage> DecodePngScaled(std::span<const std::uint8_t> data, std::uint64_t maxPixels, std::string& problem) {
    PngSession session;
    session.data = data.data();
    session.size = data.size();
    session.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &session, OnPngError, OnPngWarning);
    if (session.png) session.info = png_create_info_struct(session.png);
    std::optional<DecodedImage> result;
    png_uint_32 width = 0, height = 0;
    bool interlaced = false;
    if (!session.png || !session.info) {
        problem = "PNG: out of memory";
    } else if (!PngReadInfo(session, width, height, interlaced)) {
        problem = std::string("PNG header: ") + session.message;
    } else if (interlaced) {
        problem = "PNG: an interlaced picture above " + std::to_string(maxPixels) + " pixels cannot be scaled while it is read";
    } else {
        png_uint_32 factor = 2;
        const auto scaled = [&](png_uint_32 side) { return (side + factor - 1) / factor; };
        while (factor <= 256 && static_cast<std::uint64_t>(scaled(width)) * scaled(height) > maxPixels) factor *= 2;
        if (factor > 256) {
            problem = "PNG size: no scaling down to 1/256 fits " + std::to_string(maxPixels) + " pixels";
        } else {
            DecodedImage decoded;
            decoded.width = static_cast<int>(scaled(width));
            decoded.height = static_cast<int>(scaled(height));
            decoded.channels = 4;
            decoded.pixels.resize(static_cast<std::size_t>(decoded.width) * decoded.height * 4);
            std::vector<std::uint8_t> row(static_cast<std::size_t>(width) * 4);
            std::vector<std::uint32_t> sums(static_cast<std::size_t>(decoded.width) * 4, 0);
            if (!PngReadScaled(session, width, height, factor, row.data(), sums.data(), decoded.pixels.data(),
                               static_cast<png_uint_32>(decoded.width)))
                problem = std::string("PNG data: ") + session.message;
            else
                result = std::move(decoded);
        }
    }
    png_destroy_read_struct(session.png ? &session.png : nullptr, session.info ? &session.info : nullptr, nullptr);
    return result;
}

} // namespace

ImageFileKind ImageDecoder::KindOf(std::span<const std::uint8_t> data) {
    if (data.size() >= 8 && std::memcmp(data.data(), PNG_SIGNATURE, 8) == 0) return ImageFileKind::Png;
    if (data.size() >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF) return ImageFileKind::Jpeg;
    return ImageFileKind::Unknown;
}

std::optional<DecodedImage> ImageDecoder::Decode(std::span<const std::uint8_t> data, const SizeCheck& check,
                                                 std::string& problem) {
    switch (KindOf(data)) {
    case ImageFileKind::Png: return DecodePng(data, check, problem);
    case ImageFileKind::Jpeg: return DecodeJpeg(data, check, problem);
    case ImageFileKind::Unknown: break;
    }
    problem = "not a PNG or JPEG image";
    return std::nullopt;
}

std::optional<DecodedImage> ImageDecoder::DecodeWithin(std::span<const std::uint8_t> data, std::uint64_t maxPixels,
                                                       const SizeCheck& check, std::string& problem) {
    switch (KindOf(data)) {
    case ImageFileKind::Jpeg: return DecodeJpeg(data, check, problem, maxPixels == 0 ? 1 : maxPixels);
    case ImageFileKind::Png: {
        // The size stands in the header chunk, which must come first; it is judged before
        // libpng reads anything further.
        if (data.size() < 24 || std::memcmp(data.data() + 12, "IHDR", 4) != 0) return DecodePng(data, check, problem);
        const auto bigEndian = [&](std::size_t at) {
            return std::uint64_t(data[at]) << 24 | std::uint64_t(data[at + 1]) << 16 | std::uint64_t(data[at + 2]) << 8 | data[at + 3];
        };
        const std::uint64_t width = bigEndian(16), height = bigEndian(20);
        if (std::string refused = check(static_cast<long long>(width), static_cast<long long>(height)); !refused.empty()) {
            problem = refused;
            return std::nullopt;
        }
        if (width * height <= maxPixels) return DecodePng(data, check, problem);
        return DecodePngScaled(data, maxPixels, problem);
    }
    case ImageFileKind::Unknown: break;
    }
    problem = "not a PNG or JPEG image";
    return std::nullopt;
}

} // namespace Engine
