// Encoding a 1080x1080 picture as PNG: the engine's encoder (libpng, through
// Texture2D::EncodeToPNG) against stb_image_write's PNG writer on the same pixels, and the
// file size each gives (counter "bytes"). The picture is a rendered low-poly square: flat
// triangles under a soft light, with anti-aliased edges, as the result screen's share picture.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/math/Color.h"
#include "engine/render/Texture2D.h"

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

namespace {

constexpr int SIZE = 1080;
constexpr int CELL = 72;

// Top row first, RGBA.
std::vector<std::uint8_t> LowPolyPicture() {
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(SIZE) * SIZE * 4);
    for (int y = 0; y < SIZE; ++y)
        for (int x = 0; x < SIZE; ++x) {
            const int cx = x / CELL, cy = y / CELL;
            const int fx = x % CELL, fy = y % CELL;
            const int upper = fx + fy < CELL ? 0 : 1;
            const std::uint32_t id = static_cast<std::uint32_t>((cy * 31 + cx) * 2 + upper) * 2654435761u;
            // One pixel wide blend on the diagonal edge, as 4x anti-aliasing leaves it.
            const bool edge = fx + fy == CELL - 1 || fx + fy == CELL;
            const int light = (SIZE - y) * 24 / SIZE;
            std::uint8_t* p = pixels.data() + (static_cast<std::size_t>(y) * SIZE + x) * 4;
            for (int c = 0; c < 3; ++c) {
                int value = static_cast<int>((id >> (8 * c)) & 0x7F) + 64 + light;
                if (edge) value = (value + 128) / 2;
                p[c] = static_cast<std::uint8_t>(value > 255 ? 255 : value);
            }
            p[3] = 255;
        }
    return pixels;
}

void AppendBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(context);
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

void BM_TextureToPng(benchmark::State& state) {
    const std::vector<std::uint8_t> topDown = LowPolyPicture();
    Engine::Texture2D texture(SIZE, SIZE, Engine::TextureFormat::RGBA32);
    // The texture keeps the bottom row first.
    std::vector<Engine::Color32> bottomUp(static_cast<std::size_t>(SIZE) * SIZE);
    for (int y = 0; y < SIZE; ++y)
        std::memcpy(&bottomUp[static_cast<std::size_t>(SIZE - 1 - y) * SIZE],
                    topDown.data() + static_cast<std::size_t>(y) * SIZE * 4, static_cast<std::size_t>(SIZE) * 4);
    texture.SetPixels32(bottomUp);
    std::size_t bytes = 0;
    for (auto _ : state) {
        std::vector<std::uint8_t> png = texture.EncodeToPNG();
        bytes = png.size();
        benchmark::DoNotOptimize(png.data());
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_TextureToPng)->Unit(benchmark::kMillisecond);

// stb's writer on the same pixels, with the row flip the texture's encoder also does.
void BM_StbImageWritePng(benchmark::State& state) {
    const std::vector<std::uint8_t> topDown = LowPolyPicture();
    std::vector<std::uint8_t> bottomUp(topDown.size());
    const std::size_t row = static_cast<std::size_t>(SIZE) * 4;
    for (int y = 0; y < SIZE; ++y)
        std::memcpy(bottomUp.data() + static_cast<std::size_t>(SIZE - 1 - y) * row,
                    topDown.data() + static_cast<std::size_t>(y) * row, row);
    std::size_t bytes = 0;
    for (auto _ : state) {
        std::vector<std::uint8_t> flipped(bottomUp.size());
        for (int y = 0; y < SIZE; ++y)
            std::memcpy(flipped.data() + static_cast<std::size_t>(SIZE - 1 - y) * row,
                        bottomUp.data() + static_cast<std::size_t>(y) * row, row);
        std::vector<std::uint8_t> png;
        stbi_write_png_to_func(AppendBytes, &png, SIZE, SIZE, 4, flipped.data(), static_cast<int>(row));
        bytes = png.size();
        benchmark::DoNotOptimize(png.data());
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_StbImageWritePng)->Unit(benchmark::kMillisecond);

} // namespace
