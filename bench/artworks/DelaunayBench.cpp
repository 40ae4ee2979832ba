// The photo generator's Delaunay triangulation (CGAL, exact predicates) beside Qhull's
// (benchmark only) on the same points: the generator's own points of a picture at the
// highest level of detail, and a larger set of random points.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <random>
#include <vector>

#include <libqhull_r/qhull_ra.h>

#include "PhotoBenchPictures.h"
#include "artworks/photo/DelaunayTriangulation.h"
#include "artworks/photo/ImageMatrix.h"
#include "artworks/photo/PuzzleGenerator.h"

namespace {

using Engine::Vector3;

// The random coordinates run from 0 to 399, so those points lie inside this square.
const Engine::Rect kSquare(0, 0, 400, 400);

// range 0: the generator's points of a picture at LOD 1; otherwise that many random points.
std::vector<Vector3> Points(int count) {
    std::vector<Vector3> points;
    if (count == 0) {
        // All the pictures are drawn here and only the second is kept. Both benchmarks call Points
        // before their timed loops, so this cost is not measured.
        const PhotoImport::PictureData picture = PhotoBench::Pictures()[1].data;
        const PhotoImport::TriangulationData data(picture.Colors, picture.Width, picture.Height, 32, 7, 400,
                                                  PhotoImport::ImageMatrix::Laplacian5x5(), 0.6f, 1, 0.8f);
        PhotoImport::PuzzleMeshData unused;
        // The generator hands its points to the callback, which copies them into a vector that
        // outlives the call. The mesh it also builds is dropped.
        PhotoImport::PuzzleGenerator::FromColorsMatrix(data, unused, [&](auto seen, auto) { points.assign(seen.begin(), seen.end()); });
        return points;
    }
    // The fixed seed makes equal counts give equal points, so both triangulations work on the same
    // input.
    std::mt19937 random(5);
    std::uniform_real_distribution<float> coordinate(0.0f, 399.0f);
    for (int i = 0; i < count; ++i) points.emplace_back(coordinate(random), coordinate(random), 0.0f);
    return points;
}

// Qhull's Delaunay triangulation (triangulated output); the number of triangles.
std::size_t QhullTriangles(const std::vector<Vector3>& points, std::vector<int>& corners) {
    // Qhull reads one flat array of x, y pairs: point i starts at index 2i, and z is left out.
    std::vector<coordT> coordinates;
    coordinates.reserve(points.size() * 2);
    for (const Vector3& p : points) coordinates.insert(coordinates.end(), {p.x, p.y});
    qhT context;
    qhT* qh = &context;
    // The context lives on the stack with indeterminate contents, so it must be cleared before
    // qh_new_qhull first uses it.
    qh_zero(qh, stderr);
    // Qt splits facets with more than three vertices, as cocircular points produce. Without it the
    // division by 3 at the end would miscount.
    char options[] = "qhull d Qt Qbb Qc Qz";
    corners.clear();
    // False tells Qhull that it doesn't own the coordinates, so the vector still frees them. On a
    // nonzero exit code corners stays empty and the result is 0 triangles.
    if (qh_new_qhull(qh, 2, static_cast<int>(points.size()), coordinates.data(), False, options, nullptr, stderr) == 0) {
        // The Qhull macros below refer to qh, facet, vertex and vertexp by name, so these
        // variables can't be renamed.
        facetT* facet;
        vertexT *vertex, **vertexp;
        // Qhull finds the triangulation as the lower side of a hull one dimension up. Upper facets
        // are skipped because they aren't Delaunay triangles; the rest add their vertices' input
        // indices.
        FORALLfacets {
            if (facet->upperdelaunay) continue;
            FOREACHvertex_(facet->vertices) corners.push_back(qh_pointid(qh, vertex->point));
        }
    }
    // The long memory blocks go first, then qh_memfreeshort releases the short ones. The context
    // is new on each call, so skipping either would leak per iteration.
    qh_freeqhull(qh, !qh_ALL);
    int curlong = 0, totlong = 0;
    qh_memfreeshort(qh, &curlong, &totlong);
    return corners.size() / 3;
}

void BM_DelaunayCgal(benchmark::State& state) {
    const std::vector<Vector3> points = Points(static_cast<int>(state.range(0)));
    std::size_t triangles = 0;
    for (auto _ : state) {
        const auto result = PhotoImport::DelaunayTriangulation::Triangulate(points, kSquare);
        triangles = result.size();
        benchmark::DoNotOptimize(result.data());
    }
    state.counters["points"] = static_cast<double>(points.size());
    state.counters["triangles"] = static_cast<double>(triangles);
}
BENCHMARK(BM_DelaunayCgal)->Arg(0)->Arg(5000)->ArgName("random")->Unit(benchmark::kMicrosecond);

// The timing covers the whole of QhullTriangles, including flattening the points and freeing
// Qhull's memory. Only corners keeps its capacity between iterations.
void BM_DelaunayQhull(benchmark::State& state) {
    const std::vector<Vector3> points = Points(static_cast<int>(state.range(0)));
    std::vector<int> corners;
    std::size_t triangles = 0;
    for (auto _ : state) {
        triangles = QhullTriangles(points, corners);
        benchmark::DoNotOptimize(corners.data());
    }
    state.counters["points"] = static_cast<double>(points.size());
    state.counters["triangles"] = static_cast<double>(triangles);
}
BENCHMARK(BM_DelaunayQhull)->Arg(0)->Arg(5000)->ArgName("random")->Unit(benchmark::kMicrosecond);

} // namespace
