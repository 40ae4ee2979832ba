// The whole photo generator on a 404 x 404 picture at three levels of detail (goal: under
// 50 ms at LOD 1 on one core), and the image quality of its flat render: the PSNR against the
// source picture beside the same number of uniformly random points triangulated and coloured
// the same way (goal: at least 1.5 dB above the uniform points on average over the pictures).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "PhotoBenchPictures.h"
#include "artworks/photo/ImageMatrix.h"
#include "artworks/photo/PuzzleGenerator.h"

namespace {

using PhotoImport::PuzzleGenerator;
using PhotoImport::PuzzleMeshData;

void BM_PhotoGenerator(benchmark::State& state) {
    PhotoImport::PictureData picture = PhotoBench::Pictures()[0].data;
    picture.LOD = static_cast<float>(state.range(0)) / 100.0f;
    std::size_t triangles = 0;
    for (auto _ : state) {
        PhotoImport::PictureData input = picture;
        PuzzleMeshData output;
        PuzzleGenerator::GenerateMeshAsync(input, output);
        triangles = output.Vertices.size() / 3;
        benchmark::DoNotOptimize(output.Vertices.data());
    }
    state.counters["triangles"] = static_cast<double>(triangles);
}
BENCHMARK(BM_PhotoGenerator)->Arg(0)->Arg(50)->Arg(100)->ArgName("LODx100")->Unit(benchmark::kMillisecond);

// Fills every integer pixel of the 400 x 400 point space with the colour of the triangle that
// covers it (edges included, so no pixel is left out).
std::vector<Engine::Color32> FlatRender(const PuzzleMeshData& mesh, int side) {
    std::vector<Engine::Color32> image(static_cast<std::size_t>(side) * side, Engine::Color32(0, 0, 0, 255));
    const float shift = (side - 1) * 0.5f;
    for (std::size_t v = 0; v + 2 < mesh.Vertices.size(); v += 3) {
        const float ax = mesh.Vertices[v].x + shift, ay = mesh.Vertices[v].y + shift;
        const float bx = mesh.Vertices[v + 1].x + shift, by = mesh.Vertices[v + 1].y + shift;
        const float cx = mesh.Vertices[v + 2].x + shift, cy = mesh.Vertices[v + 2].y + shift;
        const int x0 = std::max(0, int(std::floor(std::min({ax, bx, cx})))), x1 = std::min(side - 1, int(std::ceil(std::max({ax, bx, cx}))));
        const int y0 = std::max(0, int(std::floor(std::min({ay, by, cy})))), y1 = std::min(side - 1, int(std::ceil(std::max({ay, by, cy}))));
        for (int y = y0; y <= y1; ++y) {
            for (int x = x0; x <= x1; ++x) {
                const float e0 = (bx - ax) * (y - ay) - (by - ay) * (x - ax);
                const float e1 = (cx - bx) * (y - by) - (cy - by) * (x - bx);
                const float e2 = (ax - cx) * (y - cy) - (ay - cy) * (x - cx);
                if ((e0 >= 0 && e1 >= 0 && e2 >= 0) || (e0 <= 0 && e1 <= 0 && e2 <= 0))
                    image[static_cast<std::size_t>(y) * side + x] = mesh.Colors[v];
            }
        }
    }
    return image;
}

// PSNR in dB of the render against the picture's own pixels at the same coordinates.
double Psnr(const std::vector<Engine::Color32>& render, const PhotoImport::PictureData& picture, int side) {
    double squares = 0;
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            const Engine::Color32& a = render[static_cast<std::size_t>(y) * side + x];
            const Engine::Color32& b = picture.Colors[static_cast<std::size_t>(y) * picture.Width + x];
            for (int d : {a.r - b.r, a.g - b.g, a.b - b.b}) squares += double(d) * d;
        }
    }
    const double mse = squares / (3.0 * side * side);
    return 10.0 * std::log10(255.0 * 255.0 / std::max(mse, 1e-9));
}

void BM_FlatRenderPsnr(benchmark::State& state) {
    const float lod = static_cast<float>(state.range(0)) / 100.0f;
    const int side = PuzzleGenerator::WORKING_TEX_SIZE;
    const std::vector<PhotoBench::Picture> pictures = PhotoBench::Pictures();
    double edgeSum = 0, uniformSum = 0;
    std::vector<std::string> lines;
    for (auto _ : state) {
        edgeSum = uniformSum = 0;
        lines.clear();
        for (const PhotoBench::Picture& picture : pictures) {
            PhotoImport::PictureData input = picture.data;
            input.LOD = lod;
            // The generator's own points, counted through the observer of its triangulation.
            const PhotoImport::TriangulationData data(input.Colors, input.Width, input.Height,
                                                      PuzzleGenerator::EdgePointsFor(lod), 7, side,
                                                      PhotoImport::ImageMatrix::Laplacian5x5(), 0.6f, 1, 0.8f);
            std::size_t pointCount = 0;
            PuzzleMeshData edges;
            PuzzleGenerator::FromColorsMatrix(data, edges, [&](auto points, auto) { pointCount = points.size(); });

            // As many points uniformly at random, the four corners among them.
            std::mt19937 random(99);
            std::uniform_real_distribution<float> coordinate(0.0f, float(side - 1));
            std::vector<Engine::Vector3> points = {Engine::Vector3(0, 0, 0), Engine::Vector3(0, side - 1, 0),
                                                   Engine::Vector3(side - 1, 0, 0), Engine::Vector3(side - 1, side - 1, 0)};
            while (points.size() < pointCount) points.emplace_back(coordinate(random), coordinate(random), 0.0f);
            PuzzleMeshData uniform;
            PuzzleGenerator::FromPoints(data, points, uniform);

            const double edgePsnr = Psnr(FlatRender(edges, side), picture.data, side);
            const double uniformPsnr = Psnr(FlatRender(uniform, side), picture.data, side);
            edgeSum += edgePsnr;
            uniformSum += uniformPsnr;
            char line[160];
            std::snprintf(line, sizeof(line), "LOD %.2f %-10s %4zu points: edge-guided %.2f dB, uniform %.2f dB (%+.2f dB)", lod,
                          picture.name.c_str(), pointCount, edgePsnr, uniformPsnr, edgePsnr - uniformPsnr);
            lines.emplace_back(line);
        }
    }
    for (const std::string& line : lines) std::printf("%s\n", line.c_str());
    const double n = static_cast<double>(pictures.size());
    state.counters["psnr_edges_dB"] = edgeSum / n;
    state.counters["psnr_uniform_dB"] = uniformSum / n;
    state.counters["gain_dB"] = (edgeSum - uniformSum) / n;
}
BENCHMARK(BM_FlatRenderPsnr)->Arg(0)->Arg(50)->Arg(100)->ArgName("LODx100")->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
