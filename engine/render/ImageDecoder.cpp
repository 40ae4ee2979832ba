#include "engine/render/ImageDecoder.h"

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

std::optional<DecodedImage> DecodeJpeg(std::span<const std::uint8_t> data, const ImageDecoder::SizeCheck& check,
                                       std::string& problem) {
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
    const SizeCheck withCap = [&](long long width, long long height) {
        if (std::string refused = check(width, height); !refused.empty()) return refused;
        if (static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height) > maxPixels)
            return std::string("picture above ") + std::to_string(maxPixels) + " pixels";
        return std::string();
    };
    return Decode(data, withCap, problem);
}

} // namespace Engine
