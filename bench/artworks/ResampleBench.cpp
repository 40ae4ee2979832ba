// The generator's picture resampling (nearest, bilinear, average) beside stb_image_resize
// (benchmark only, its default filters) on the generator's own path: a 1000 x 1000 picture
// to the 404 x 404 working side.
#include <benchmark/benchmark.h>

#include <vector>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#define STB_IMAGE_RESIZE_IMPLEMENTATION
#define STB_IMAGE_RESIZE_STATIC
#include <stb/stb_image_resize.h>
#pragma GCC diagnostic pop

#include "PhotoBenchPictures.h"
#include "artworks/textures/Texture2DExtensions.h"

namespace {

using Mode = Texture2DExtensions::ImageFilterMode;

void BM_Resample(benchmark::State& state) {
    const PhotoImport::PictureData picture = PhotoBench::Pictures(1000)[1].data;
    // The argument is cast straight to the enum, so the numbers in the label below must match its
    // values.
    const auto mode = static_cast<Mode>(state.range(0));
    for (auto _ : state) {
        // The sizes are literals and must agree with the side passed to Pictures.
        const auto result = Texture2DExtensions::ResizeTexture(picture.Colors, 1000, 1000, mode, 404, 404);
        benchmark::DoNotOptimize(result->data());
    }
}
BENCHMARK(BM_Resample)->Arg(0)->Arg(1)->Arg(2)->ArgName("nearest0_bilinear1_average2")->Unit(benchmark::kMicrosecond);

void BM_ResampleStb(benchmark::State& state) {
    const PhotoImport::PictureData picture = PhotoBench::Pictures(1000)[1].data;
    // Made once before the loop, so allocating this buffer is not part of the measured time.
    std::vector<Engine::Color32> output(404 * 404);
    for (auto _ : state) {
        // The zeros are row strides, which stb reads as tightly packed rows, and 4 is the channel
        // count. The casts need Color32 to be four contiguous bytes, which makes the output 404 *
        // 404 * 4 = 652,864 bytes.
        stbir_resize_uint8(reinterpret_cast<const unsigned char*>(picture.Colors.data()), 1000, 1000, 0,
                           reinterpret_cast<unsigned char*>(output.data()), 404, 404, 0, 4);
        benchmark::DoNotOptimize(output.data());
    }
}
BENCHMARK(BM_ResampleStb)->Unit(benchmark::kMicrosecond);

} // namespace
