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

// --- EXIF orientation ---
// A camera stores its sensor's rows as they come and names in the EXIF block (an APP1
// segment holding a TIFF directory) how they are meant to be shown: 1 as stored, 2 mirrored
// left to right, 3 turned half round, 4 mirrored top to bottom, 5 mirrored along the
// falling diagonal, 6 turned a quarter clockwise, 7 mirrored along the rising diagonal, 8
// turned a quarter anticlockwise.

constexpr std::uint8_t EXIF_HEADER[6] = {'E', 'x', 'i', 'f', 0, 0};

bool IsExif(const std::uint8_t* data, std::size_t size) { return size >= 6 && std::memcmp(data, EXIF_HEADER, 6) == 0; }

// The orientation tag of the first directory of an EXIF block, 1 when the block is not one,
// is damaged or holds no valid value.
int ExifOrientation(const std::uint8_t* data, std::size_t size) {
    if (size < 6 + 8 || !IsExif(data, size)) return 1;
    const std::uint8_t* tiff = data + 6;
    const std::size_t length = size - 6;
    bool little;
    if (tiff[0] == 'I' && tiff[1] == 'I') little = true;
    else if (tiff[0] == 'M' && tiff[1] == 'M') little = false;
    else return 1;
    const auto u16 = [&](std::size_t at) {
        return little ? unsigned(tiff[at] | tiff[at + 1] << 8) : unsigned(tiff[at] << 8 | tiff[at + 1]);
    };
    const auto u32 = [&](std::size_t at) {
        return little ? std::uint32_t(u16(at)) | std::uint32_t(u16(at + 2)) << 16
                      : std::uint32_t(u16(at)) << 16 | std::uint32_t(u16(at + 2));
    };
    if (u16(2) != 42) return 1;
    const std::uint32_t directory = u32(4);
    if (directory > length || length - directory < 2) return 1;
    const unsigned entries = u16(directory);
    for (unsigned i = 0; i < entries; ++i) {
        const std::size_t entry = directory + 2 + std::size_t(i) * 12;
        if (entry > length || length - entry < 12) return 1;
        if (u16(entry) != 0x0112) continue;
        // A SHORT (type 3) with one value, which sits in the first bytes of the value field.
        if (u16(entry + 2) != 3 || u32(entry + 4) != 1) return 1;
        const unsigned value = u16(entry + 8);
        return value >= 1 && value <= 8 ? int(value) : 1;
    }
    return 1;
}

// Whether an orientation turns the picture a quarter, so width and height trade places.
bool SwapsSides(int orientation) { return orientation >= 5; }

// The picture as its orientation says it is shown.
void Orient(DecodedImage& image, int orientation) {
    if (orientation <= 1 || orientation > 8) return;
    const int w = image.width, h = image.height, n = image.channels;
    const int outWidth = SwapsSides(orientation) ? h : w;
    const int outHeight = SwapsSides(orientation) ? w : h;
    std::vector<std::uint8_t> out(image.pixels.size());
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            int ox = x, oy = y;
            switch (orientation) {
            case 2: ox = w - 1 - x; break;
            case 3: ox = w - 1 - x, oy = h - 1 - y; break;
            case 4: oy = h - 1 - y; break;
            case 5: ox = y, oy = x; break;
            case 6: ox = h - 1 - y, oy = x; break;
            case 7: ox = h - 1 - y, oy = w - 1 - x; break;
            case 8: ox = y, oy = w - 1 - x; break;
            default: break;
            }
            std::memcpy(out.data() + (static_cast<std::size_t>(oy) * outWidth + ox) * n,
                        image.pixels.data() + (static_cast<std::size_t>(y) * w + x) * n, static_cast<std::size_t>(n));
        }
    }
    image.pixels = std::move(out);
    image.width = outWidth;
    image.height = outHeight;
}

// --- JPEG ---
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
    bool cmyk = false;
    int orientation = 1;
};

bool JpegReadHeader(JpegSession& session, const std::uint8_t* data, std::size_t size) {
    if (setjmp(session.errors.jump)) return false;
    jpeg_create_decompress(&session.info);
    session.created = true;
    session.info.mem->max_memory_to_use = JPEG_MAX_MEMORY;
    jpeg_mem_src(&session.info, data, static_cast<unsigned long>(size));
    jpeg_save_markers(&session.info, JPEG_APP0 + 1, 0xFFFF);
    jpeg_read_header(&session.info, TRUE);
    // APP1 also carries XMP; the first EXIF block counts.
    for (jpeg_saved_marker_ptr marker = session.info.marker_list; marker; marker = marker->next) {
        if (marker->marker != JPEG_APP0 + 1 || !IsExif(marker->data, marker->data_length)) continue;
        session.orientation = ExifOrientation(marker->data, marker->data_length);
        break;
    }
    // Four-channel files (print work, some scanners) are read as CMYK, which libjpeg also
    // makes of YCCK, and turned into RGB here.
    session.cmyk = session.info.jpeg_color_space == JCS_CMYK || session.info.jpeg_color_space == JCS_YCCK;
    session.info.out_color_space = session.cmyk ? JCS_CMYK : JCS_RGB;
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

// One row of CMYK into RGB. Photoshop, which writes nearly all such files and marks them
// with its Adobe segment, stores the inks inverted (255 is no ink); files without that
// segment store them plainly.
void CmykToRgb(const std::uint8_t* in, std::uint8_t* out, std::size_t pixels, bool inverted) {
    for (std::size_t i = 0; i < pixels; ++i, in += 4, out += 3) {
        const unsigned k = inverted ? in[3] : 255u - in[3];
        for (int c = 0; c < 3; ++c) {
            const unsigned ink = inverted ? in[c] : 255u - in[c];
            out[c] = static_cast<std::uint8_t>((ink * k + 127) / 255);
        }
    }
}

// `cmykRow` holds one output row of 4-byte pixels when the file is CMYK, else it is unused.
bool JpegReadPixels(JpegSession& session, std::uint8_t* pixels, std::size_t rowBytes, std::uint8_t* cmykRow) {
    if (setjmp(session.errors.jump)) return false;
    jpeg_start_decompress(&session.info);
    const int components = session.cmyk ? 4 : 3;
    if (session.info.output_components != components) {
        std::snprintf(session.errors.message, sizeof(session.errors.message), "unexpected %d components",
                      session.info.output_components);
        return false;
    }
    const bool inverted = session.info.saw_Adobe_marker;
    while (session.info.output_scanline < session.info.output_height) {
        std::uint8_t* target = pixels + static_cast<std::size_t>(session.info.output_scanline) * rowBytes;
        JSAMPROW row = session.cmyk ? cmykRow : target;
        jpeg_read_scanlines(&session.info, &row, 1);
        if (session.cmyk) CmykToRgb(cmykRow, target, session.info.output_width, inverted);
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
    const auto shownWidth = [&] { return SwapsSides(session.orientation) ? session.info.output_height : session.info.output_width; };
    const auto shownHeight = [&] { return SwapsSides(session.orientation) ? session.info.output_width : session.info.output_height; };
    if (!JpegReadHeader(session, data.data(), data.size())) {
        problem = std::string("JPEG header: ") + session.errors.message;
    } else if (std::string refused = check(shownWidth(), shownHeight());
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
        std::vector<std::uint8_t> cmykRow(session.cmyk ? static_cast<std::size_t>(decoded.width) * 4 : 0);
        if (!JpegReadPixels(session, decoded.pixels.data(), rowBytes, cmykRow.data())) {
            problem = std::string("JPEG data: ") + session.errors.message;
        } else if (session.errors.warned) {
            problem = std::string("JPEG data: ") + session.errors.message;
        } else {
            Orient(decoded, session.orientation);
            result = std::move(decoded);
        }
    }
    if (session.created) jpeg_destroy_decompress(&session.info);
    return result;
}

// --- PNG ---
// Both the whole decode and the decode scaled while it is read go through libpng's
// row reader with the same conversions, so a picture has the same tones either way: palettes,
// grey, low bit depths and transparency expand to 8-bit RGBA; 16-bit samples are scaled to 8
// bits as value * 255 / 65535, rounded (a photo viewer's reading, and what an 8-bit file of
// the same picture holds); gamma, chromaticity, sRGB and ICC chunks are not applied - the
// samples are shown as stored, as textures are drawn. Errors jump back through png_jmpbuf;
// the jumping steps hold no object with a destructor.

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

// Warnings (an odd colour profile, a damaged ancillary chunk that was skipped) leave the
// picture whole; damage to the image data itself is an error.
void OnPngWarning(png_structp, png_const_charp) {}

void ReadPngBytes(png_structp png, png_bytep out, png_size_t length) {
    auto* session = static_cast<PngSession*>(png_get_io_ptr(png));
    if (session->size - session->offset < length) png_error(png, "the file ends inside the image");
    std::memcpy(out, session->data + session->offset, length);
    session->offset += length;
}

// Reads the header and sets the conversions to 8-bit RGBA; false with the message on error.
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
    png_set_scale_16(session.png);
    if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(session.png);
    png_set_add_alpha(session.png, 0xFF, PNG_FILLER_AFTER);
    png_set_interlace_handling(session.png);
    png_read_update_info(session.png, session.info);
    if (png_get_rowbytes(session.png, session.info) != static_cast<png_size_t>(width) * 4) {
        std::snprintf(session.message, sizeof(session.message), "rows do not expand to RGBA");
        return false;
    }
    return true;
}

// Reads the whole picture (every pass of an interlaced one) into `rows`.
bool PngReadWhole(PngSession& session, png_bytepp rows) {
    if (setjmp(png_jmpbuf(session.png))) return false;
    png_read_image(session.png, rows);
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

png_uint_32 Scaled(png_uint_32 side, png_uint_32 factor) { return (side + factor - 1) / factor; }

// The smallest power of two from 2 to 256 that brings the picture within maxPixels, else 0.
png_uint_32 ScaleFactor(png_uint_32 width, png_uint_32 height, std::uint64_t maxPixels) {
    for (png_uint_32 factor = 2; factor <= 256; factor *= 2)
        if (static_cast<std::uint64_t>(Scaled(width, factor)) * Scaled(height, factor) <= maxPixels) return factor;
    return 0;
}

// maxPixels 0: no cap. A picture above the cap is averaged down in square blocks as its rows
// are read, so its full-size pixels are never held; that needs a file that is not interlaced.
// `checked`: the size was already judged from the header chunk's bytes.
std::optional<DecodedImage> DecodePng(std::span<const std::uint8_t> data, const ImageDecoder::SizeCheck& check,
                                      std::string& problem, std::uint64_t maxPixels, bool checked) {
    PngSession session;
    session.data = data.data();
    session.size = data.size();
    session.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &session, OnPngError, OnPngWarning);
    if (session.png) session.info = png_create_info_struct(session.png);
    std::optional<DecodedImage> result;
    png_uint_32 width = 0, height = 0;
    bool interlaced = false;
    png_uint_32 factor = 1;
    if (!session.png || !session.info) {
        problem = "PNG: out of memory";
    } else if (!PngReadInfo(session, width, height, interlaced)) {
        problem = std::string("PNG header: ") + session.message;
    } else if (std::string refused = checked ? std::string() : check(width, height);
               !refused.empty() || width == 0 || height == 0) {
        problem = refused.empty() ? std::string("empty image") : refused;
    } else if (maxPixels != 0 && static_cast<std::uint64_t>(width) * height > maxPixels && interlaced) {
        problem = "PNG: an interlaced picture above " + std::to_string(maxPixels) + " pixels cannot be scaled while it is read";
    } else if (maxPixels != 0 && static_cast<std::uint64_t>(width) * height > maxPixels &&
               (factor = ScaleFactor(width, height, maxPixels)) == 0) {
        problem = "PNG size: no scaling down to 1/256 fits " + std::to_string(maxPixels) + " pixels";
    } else {
        DecodedImage decoded;
        decoded.width = static_cast<int>(Scaled(width, factor));
        decoded.height = static_cast<int>(Scaled(height, factor));
        decoded.channels = 4;
        decoded.pixels.resize(static_cast<std::size_t>(decoded.width) * decoded.height * 4);
        bool read;
        if (factor == 1) {
            std::vector<png_bytep> rows(height);
            for (png_uint_32 y = 0; y < height; ++y) rows[y] = decoded.pixels.data() + static_cast<std::size_t>(y) * width * 4;
            read = PngReadWhole(session, rows.data());
        } else {
            std::vector<std::uint8_t> row(static_cast<std::size_t>(width) * 4);
            std::vector<std::uint32_t> sums(static_cast<std::size_t>(decoded.width) * 4, 0);
            read = PngReadScaled(session, width, height, factor, row.data(), sums.data(), decoded.pixels.data(),
                                 static_cast<png_uint_32>(decoded.width));
        }
        if (!read)
            problem = std::string("PNG data: ") + session.message;
        else
            result = std::move(decoded);
    }
    png_destroy_read_struct(session.png ? &session.png : nullptr, session.info ? &session.info : nullptr, nullptr);
    return result;
}

// The size a PNG's header chunk claims, read from the bytes before libpng sees them; false
// when the file does not start with a header chunk.
bool PngClaimedSize(std::span<const std::uint8_t> data, std::uint64_t& width, std::uint64_t& height) {
    if (data.size() < 24 || std::memcmp(data.data() + 12, "IHDR", 4) != 0) return false;
    const auto bigEndian = [&](std::size_t at) {
        return std::uint64_t(data[at]) << 24 | std::uint64_t(data[at + 1]) << 16 | std::uint64_t(data[at + 2]) << 8 | data[at + 3];
    };
    width = bigEndian(16);
    height = bigEndian(20);
    return true;
}

} // namespace

ImageFileKind ImageDecoder::KindOf(std::span<const std::uint8_t> data) {
    if (data.size() >= 8 && std::memcmp(data.data(), PNG_SIGNATURE, 8) == 0) return ImageFileKind::Png;
    if (data.size() >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF) return ImageFileKind::Jpeg;
    return ImageFileKind::Unknown;
}

namespace {

// maxPixels 0: no cap.
std::optional<DecodedImage> DecodeAny(std::span<const std::uint8_t> data, std::uint64_t maxPixels,
                                      const ImageDecoder::SizeCheck& check, std::string& problem) {
    switch (ImageDecoder::KindOf(data)) {
    case ImageFileKind::Jpeg: return DecodeJpeg(data, check, problem, maxPixels);
    case ImageFileKind::Png: {
        // The size stands in the header chunk, which must come first; it is judged before
        // libpng reads anything, as libpng refuses some large sizes itself.
        std::uint64_t width = 0, height = 0;
        const bool claimed = PngClaimedSize(data, width, height);
        if (claimed) {
            if (std::string refused = check(static_cast<long long>(width), static_cast<long long>(height)); !refused.empty()) {
                problem = refused;
                return std::nullopt;
            }
        }
        return DecodePng(data, check, problem, maxPixels, claimed);
    }
    case ImageFileKind::Unknown: break;
    }
    problem = "not a PNG or JPEG image";
    return std::nullopt;
}

} // namespace

std::optional<DecodedImage> ImageDecoder::Decode(std::span<const std::uint8_t> data, const SizeCheck& check,
                                                 std::string& problem) {
    return DecodeAny(data, 0, check, problem);
}

std::optional<DecodedImage> ImageDecoder::DecodeWithin(std::span<const std::uint8_t> data, std::uint64_t maxPixels,
                                                       const SizeCheck& check, std::string& problem) {
    return DecodeAny(data, std::max<std::uint64_t>(maxPixels, 1), check, problem);
}

} // namespace Engine
