// Picture files the simple test writer cannot make - 16-bit and gamma-tagged PNGs, JPEGs with
// an EXIF orientation, CMYK and YCCK JPEGs - written with libpng and libjpeg directly. Rows are
// given top row first, as files hold them.
#pragma once

#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include <jpeglib.h>
#include <png.h>

namespace EngineTests {

struct PngFile {
    int width = 0;
    int height = 0;
    int bitDepth = 8;
    int colorType = PNG_COLOR_TYPE_RGBA;
    // Samples row by row; 16-bit samples as numbers, written big-endian as PNG holds them.
    std::vector<std::uint16_t> samples;
    double fileGamma = 0; // a gAMA chunk when above 0
    bool interlaced = false;
};

inline PngFile Png(int width, int height, int bitDepth, int colorType) {
    PngFile file;
    file.width = width, file.height = height, file.bitDepth = bitDepth, file.colorType = colorType;
    return file;
}

inline void AppendPngBytes(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

inline std::vector<std::uint8_t> WritePng(const PngFile& file) {
    std::vector<std::uint8_t> out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) std::abort();
    png_set_write_fn(png, &out, AppendPngBytes, nullptr);
    png_set_IHDR(png, info, static_cast<png_uint_32>(file.width), static_cast<png_uint_32>(file.height), file.bitDepth,
                 file.colorType, file.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    if (file.fileGamma > 0) png_set_gAMA(png, info, file.fileGamma);
    png_write_info(png, info);
    const int bytes = file.bitDepth / 8;
    const std::size_t perRow = file.samples.size() / static_cast<std::size_t>(file.height);
    std::vector<std::uint8_t> packed;
    for (std::uint16_t sample : file.samples) {
        if (bytes == 2) packed.push_back(static_cast<std::uint8_t>(sample >> 8));
        packed.push_back(static_cast<std::uint8_t>(sample));
    }
    std::vector<png_bytep> rows(static_cast<std::size_t>(file.height));
    for (int y = 0; y < file.height; ++y) rows[static_cast<std::size_t>(y)] = packed.data() + static_cast<std::size_t>(y) * perRow * bytes;
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

struct JpegFile {
    int width = 0;
    int height = 0;
    // JCS_RGB (3 bytes per pixel) or JCS_CMYK (4, given as the file stores them).
    J_COLOR_SPACE input = JCS_RGB;
    // How the file stores its pixels: JCS_YCbCr, JCS_CMYK or JCS_YCCK.
    J_COLOR_SPACE stored = JCS_YCbCr;
    bool adobeMarker = true; // libjpeg's default for CMYK and YCCK files
    std::vector<std::uint8_t> pixels;
    std::vector<std::uint8_t> app1; // an APP1 segment's content when not empty
};

inline JpegFile Jpeg(int width, int height, J_COLOR_SPACE input = JCS_RGB, J_COLOR_SPACE stored = JCS_YCbCr,
                     bool adobeMarker = true) {
    JpegFile file;
    file.width = width, file.height = height, file.input = input, file.stored = stored, file.adobeMarker = adobeMarker;
    return file;
}

inline std::vector<std::uint8_t> WriteJpeg(const JpegFile& file) {
    jpeg_compress_struct info;
    jpeg_error_mgr errors;
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = static_cast<JDIMENSION>(file.width);
    info.image_height = static_cast<JDIMENSION>(file.height);
    info.input_components = file.input == JCS_CMYK ? 4 : 3;
    info.in_color_space = file.input;
    jpeg_set_defaults(&info);
    jpeg_set_colorspace(&info, file.stored);
    info.write_Adobe_marker = file.adobeMarker ? TRUE : FALSE;
    jpeg_set_quality(&info, 100, TRUE);
    // No chroma subsampling, so flat areas keep their colour up to their edges.
    for (int c = 0; c < info.num_components; ++c) info.comp_info[c].h_samp_factor = info.comp_info[c].v_samp_factor = 1;
    jpeg_start_compress(&info, TRUE);
    if (!file.app1.empty())
        jpeg_write_marker(&info, JPEG_APP0 + 1, file.app1.data(), static_cast<unsigned>(file.app1.size()));
    const std::size_t rowBytes = static_cast<std::size_t>(file.width) * info.input_components;
    while (info.next_scanline < info.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(file.pixels.data() + info.next_scanline * rowBytes);
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    std::vector<std::uint8_t> out(buffer, buffer + size);
    std::free(buffer);
    return out;
}

// An EXIF block whose first directory holds an orientation tag with `value`, in Intel
// ("II") or Motorola ("MM") byte order, after a tag of another kind.
inline std::vector<std::uint8_t> ExifWithOrientation(std::uint16_t value, bool littleEndian) {
    std::vector<std::uint8_t> out = {'E', 'x', 'i', 'f', 0, 0};
    const auto u16 = [&](unsigned v) {
        if (littleEndian) out.insert(out.end(), {std::uint8_t(v), std::uint8_t(v >> 8)});
        else out.insert(out.end(), {std::uint8_t(v >> 8), std::uint8_t(v)});
    };
    const auto u32 = [&](std::uint32_t v) {
        if (littleEndian) u16(v & 0xFFFF), u16(v >> 16);
        else u16(v >> 16), u16(v & 0xFFFF);
    };
    const std::uint8_t order = littleEndian ? 'I' : 'M';
    out.insert(out.end(), {order, order});
    u16(42);
    u32(8);
    u16(2);
    u16(0x010F), u16(2), u32(4), out.insert(out.end(), {'c', 'a', 'm', 0}); // Make, ASCII, "cam"
    u16(0x0112), u16(3), u32(1), u16(value), u16(0);                         // Orientation, SHORT
    u32(0);
    return out;
}

} // namespace EngineTests
