#include "engine/render/JpegEncoder.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <jpeglib.h>

#include "engine/core/Log.h"
#include "engine/render/Texture2D.h"

namespace Engine {

namespace {

// libjpeg reports errors through a callback that must not return: it jumps back into
// Compress, which holds no object with a destructor, so the jump skips no clean-up.
struct JpegErrors {
    jpeg_error_mgr base;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

void OnJpegError(j_common_ptr info) {
    auto* errors = reinterpret_cast<JpegErrors*>(info->err);
    (*info->err->format_message)(info, errors->message);
    std::longjmp(errors->jump, 1);
}

// Warnings and trace messages are dropped: the encoder is fed whole rows it made itself.
void OnJpegMessage(j_common_ptr, int) {}

struct JpegSession {
    jpeg_compress_struct info;
    JpegErrors errors;
    unsigned char* output = nullptr;
    unsigned long outputSize = 0;
    bool created = false;
};

// Compresses the rows into session.output (allocated by libjpeg). False on a libjpeg error,
// with its text in session.errors.message.
bool Compress(JpegSession& session, const std::uint8_t* rgb, int width, int height, int quality) {
    if (setjmp(session.errors.jump)) return false;
    jpeg_create_compress(&session.info);
    session.created = true;
    jpeg_mem_dest(&session.info, &session.output, &session.outputSize);
    session.info.image_width = static_cast<JDIMENSION>(width);
    session.info.image_height = static_cast<JDIMENSION>(height);
    session.info.input_components = 3;
    session.info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&session.info);
    jpeg_set_quality(&session.info, quality, TRUE);
    jpeg_start_compress(&session.info, TRUE);
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 3;
    while (session.info.next_scanline < session.info.image_height) {
        // libjpeg takes non-const rows but only reads them.
        JSAMPROW row = const_cast<JSAMPROW>(rgb + session.info.next_scanline * rowBytes);
        jpeg_write_scanlines(&session.info, &row, 1);
    }
    jpeg_finish_compress(&session.info);
    return true;
}

} // namespace

std::vector<std::uint8_t> JpegEncoder::EncodeRgb(const std::uint8_t* rgb, int width, int height, int quality) {
    if (!rgb || width <= 0 || height <= 0) {
        Debug::LogError("JpegEncoder: the picture is empty");
        return {};
    }
    if (width > JPEG_MAX_DIMENSION || height > JPEG_MAX_DIMENSION) {
        Debug::LogError("JpegEncoder: the picture is too large for JPEG");
        return {};
    }
    JpegSession session;
    std::memset(&session.info, 0, sizeof(session.info));
    session.info.err = jpeg_std_error(&session.errors.base);
    session.errors.base.error_exit = OnJpegError;
    session.errors.base.emit_message = OnJpegMessage;
    session.errors.message[0] = '\0';
    const bool ok = Compress(session, rgb, width, height, std::clamp(quality, 1, 100));
    std::vector<std::uint8_t> file;
    if (ok && session.output) file.assign(session.output, session.output + session.outputSize);
    if (session.created) jpeg_destroy_compress(&session.info);
    std::free(session.output);
    if (!ok) Debug::LogError(std::string("JpegEncoder: encoding failed: ") + session.errors.message);
    return file;
}

std::vector<std::uint8_t> JpegEncoder::Encode(const Texture2D& texture, int quality) {
    const int width = texture.Width();
    const int height = texture.Height();
    if (width == 0 || height == 0) {
        Debug::LogError("JpegEncoder: the texture is empty");
        return {};
    }
    // The texture keeps its rows bottom up; the file has them top down.
    const std::vector<Color32> pixels = texture.GetPixels32();
    std::vector<std::uint8_t> rgb(static_cast<std::size_t>(width) * height * 3);
    for (int row = 0; row < height; ++row) {
        const Color32* in = pixels.data() + static_cast<std::size_t>(row) * width;
        std::uint8_t* out = rgb.data() + static_cast<std::size_t>(height - 1 - row) * width * 3;
        for (int x = 0; x < width; ++x, out += 3) {
            out[0] = in[x].r;
            out[1] = in[x].g;
            out[2] = in[x].b;
        }
    }
    return EncodeRgb(rgb.data(), width, height, quality);
}

} // namespace Engine
