// The photo edge map (grey once, then the 5 x 5 kernel over a flat array) beside a plain
// scalar loop that converts to grey inside the kernel loop and indexes the kernel's rows;
// both give the same map, checked before timing.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "PhotoBenchPictures.h"
#include "artworks/photo/ImageMatrix.h"
#include "artworks/photo/ImageProcessing.h"

namespace {

using PhotoImport::ImageProcessing;
using PhotoImport::TriangulationData;

// Both benchmarks build their input here, so they convolve the same picture with the same kernel
// and settings.
TriangulationData Record() {
    const PhotoImport::PictureData picture = PhotoBench::Pictures()[1].data;
    return TriangulationData(picture.Colors, picture.Width, picture.Height, 32, 7, 400, PhotoImport::ImageMatrix::Laplacian5x5(),
                             0.6f, 1, 0.8f);
}

std::vector<float> PlainScalarLoop(const TriangulationData& data) {
    // Half the kernel's width, which relies on an odd number of rows: 5 rows give h = 2.
    const int h = (static_cast<int>(data.Matrix.size()) - 1) / 2;
    // Only pixels with a full window get a value, so the map loses h on each side: 404 pixels
    // become 400.
    const int outWidth = data.Width - 2 * h, outHeight = data.Height - 2 * h;
    std::vector<float> edges(static_cast<std::size_t>(outWidth) * outHeight);
    for (int oy = 0; oy < outHeight; ++oy) {
        for (int ox = 0; ox < outWidth; ++ox) {
            float sum = 0;
            // The window starts at source pixel (ox, oy), so its centre is (ox + h, oy + h). With
            // h = 2, output (0, 0) covers source pixels 0 to 4 both ways, and grey is computed 25
            // times per output pixel.
            for (int l = 0; l <= 2 * h; ++l)
                for (int m = 0; m <= 2 * h; ++m)
                    sum += static_cast<float>(ImageProcessing::Grey(data.Colors[static_cast<std::size_t>(oy + l) * data.Width + ox + m])) *
                           data.Matrix[l][m];
            // Clamping comes before scaling, so the result stays in 0..1: a scaled sum of 300
            // gives 1, -20 gives 0 and 51 gives 0.2.
            edges[static_cast<std::size_t>(oy) * outWidth + ox] = std::clamp(sum * data.Factor + data.Bias, 0.0f, 255.0f) / 255.0f;
        }
    }
    return edges;
}

void BM_EdgeMap(benchmark::State& state) {
    const TriangulationData data = Record();
    for (auto _ : state) benchmark::DoNotOptimize(ImageProcessing::CalculateConvolutionMatrix(data).data());
}
BENCHMARK(BM_EdgeMap)->Unit(benchmark::kMillisecond);

void BM_EdgeMapScalarLoop(benchmark::State& state) {
    const TriangulationData data = Record();
    // This compares floats exactly, so even a different order of summation in either version can
    // make it fail.
    if (PlainScalarLoop(data) != ImageProcessing::CalculateConvolutionMatrix(data)) {
        state.SkipWithError("the plain loop gives another edge map");
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(PlainScalarLoop(data).data());
}
BENCHMARK(BM_EdgeMapScalarLoop)->Unit(benchmark::kMillisecond);

} // namespace
