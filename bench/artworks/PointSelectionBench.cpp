// Point selection as the generator runs it (every merge scans the whole point list) beside a
// grid-indexed version (a bucket grid of the merge distance finds the near points) that
// gives identical points, checked before timing; at the lowest and highest level of detail.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "PhotoBenchPictures.h"
#include "artworks/photo/ImageMatrix.h"
#include "artworks/photo/ImageProcessing.h"
#include "artworks/photo/PointsManager.h"

namespace {

using Engine::Vector3;
using PhotoImport::PointsManager;
using Strategy = PointsManager::MergeStrategy;

// Both benchmarks take their weights from this one fixed map, so the two block counts and the two
// versions work on the same input. It is read row by row as y * 400 + x.
std::vector<float> EdgeMap() {
    const PhotoImport::PictureData picture = PhotoBench::Pictures()[2].data;
    return PhotoImport::ImageProcessing::CalculateConvolutionMatrix(PhotoImport::TriangulationData(
        picture.Colors, picture.Width, picture.Height, 32, 7, 400, PhotoImport::ImageMatrix::Laplacian5x5(), 0.6f, 1, 0.8f));
}

// The point list with a bucket grid beside it; buckets of the merge distance, so every point
// closer than it lies in the 3 x 3 buckets around the source.
class IndexedPoints {
public:
    // The bucket side is at least 1, so a merge distance of 0 does not divide by zero. The extra
    // bucket holds the remainder: 400 / 7 + 1 = 58 buckets a side, and coordinate 399 falls in
    // bucket 57. The initialisers rely on _cell and _side being declared before _buckets.
    IndexedPoints(int size, int dist) : _cell(std::max(dist, 1)), _side(size / _cell + 1), _dist(dist), _buckets(_side * _side) {}

    // In order of insertion; a merge moves a point but keeps its index, which the buckets refer
    // to.
    std::vector<Vector3> points;

    void Append(const Vector3& p) {
        points.push_back(p);
        _buckets[Bucket(p)].push_back(static_cast<int>(points.size()) - 1);
    }

    // PointsManager::MergeOrAddTo's rule: the nearest strictly inside the distance, the
    // earlier of equals.
    void MergeOrAdd(const Vector3& source, Strategy strategy) {
        // A point exactly at the limit does not merge: at distance 7 with a limit of 7 the source
        // is added as a new point.
        const float limit = static_cast<float>(_dist);
        const int bx = Coordinate(source.x), by = Coordinate(source.y);
        int nearest = -1;
        float nearestDistance = 0;
        for (int y = std::max(by - 1, 0); y <= std::min(by + 1, _side - 1); ++y) {
            for (int x = std::max(bx - 1, 0); x <= std::min(bx + 1, _side - 1); ++x) {
                for (int i : _buckets[y * _side + x]) {
                    const float d = Vector3::Distance(points[i], source);
                    // Buckets are not visited in index order, so equal distances are settled by
                    // the lower index, as a scan of the whole list would settle them.
                    if (d < limit && (nearest < 0 || d < nearestDistance || (d == nearestDistance && i < nearest))) {
                        nearest = i;
                        nearestDistance = d;
                    }
                }
            }
        }
        if (nearest < 0) {
            Append(source);
            return;
        }
        Vector3 moved = points[nearest];
        // With any other strategy the nearest point stays where it is and the source is dropped.
        if (strategy == Strategy::Between) moved = Vector3((moved.x + source.x) * 0.5f, (moved.y + source.y) * 0.5f, 0.0f);
        if (strategy == Strategy::ToSource) moved = source;
        // Both buckets are worked out before the point is overwritten, since the old position is
        // needed to find the entry to remove.
        const int from = Bucket(points[nearest]), to = Bucket(moved);
        points[nearest] = moved;
        if (from == to) return;
        auto& bucket = _buckets[from];
        bucket.erase(std::find(bucket.begin(), bucket.end(), nearest));
        // Inserting at the lower bound keeps the bucket's indices ascending, as Append leaves
        // them.
        _buckets[to].insert(std::lower_bound(_buckets[to].begin(), _buckets[to].end(), nearest), nearest);
    }

private:
    // Positions outside the picture go to the border buckets, so the index stays in range.
    int Coordinate(float v) const { return std::clamp(static_cast<int>(v) / _cell, 0, _side - 1); }
    int Bucket(const Vector3& p) const { return Coordinate(p.y) * _side + Coordinate(p.x); }

    int _cell, _side, _dist;
    // Each point's index is in exactly one bucket, the one of its current position.
    std::vector<std::vector<int>> _buckets;
};

// PointsManager::GeneratePoints with the indexed merges.
std::vector<Vector3> GridIndexedPoints(const std::vector<float>& weights, int size, int blocks, float minIntencity, int mergeDist) {
    // Needs size >= blocks, or the cell is 0. Rounding can give more cells than asked for: 400 /
    // 32 = 12, then 400 / 12 = 33.
    const int cell = size / blocks, count = size / cell;
    IndexedPoints indexed(size, mergeDist);
    std::vector<float> block(static_cast<std::size_t>(cell) * cell);
    // The outer ring of cells is left out; the borders get their own points further down.
    for (int by = 1; by <= count - 2; ++by) {
        for (int bx = 1; bx <= count - 2; ++bx) {
            int counted = 0;
            float wmax = 0;
            for (int j = 0; j < cell; ++j)
                for (int k = 0; k < cell; ++k) {
                    const float w = weights[static_cast<std::size_t>(by * cell + j) * size + bx * cell + k];
                    block[j * cell + k] = w;
                    if (w >= minIntencity) ++counted, wmax = std::max(wmax, w);
                }
            // The second test keeps the division by wmax sound when the threshold is zero or
            // negative.
            if (counted == 0 || !(wmax > 0)) continue;
            const float n = static_cast<float>(counted);
            float ox = 0, oy = 0;
            for (int j = 0; j < cell; ++j)
                for (int k = 0; k < cell; ++k) {
                    const float w = block[j * cell + k];
                    if (!(w >= minIntencity)) continue;
                    // The sum is divided by the number of counted pixels, not by their total
                    // weight. Weights 1.0 and 0.8 at k = 10 and 20 give 10 / 2 + 0.8 * 20 / 2 =
                    // 13. The order of the float operations matters, because the results are
                    // compared exactly.
                    ox += w / wmax * static_cast<float>(k) / n;
                    oy += w / wmax * static_cast<float>(j) / n;
                }
            indexed.MergeOrAdd(Vector3(static_cast<float>(bx * cell) + ox, static_cast<float>(by * cell) + oy, 0), Strategy::Between);
        }
    }
    const float last = static_cast<float>(size - 1);
    // Corners are appended without a merge, so all four enter the list whatever lies near them.
    for (const Vector3& corner : {Vector3(0, 0, 0), Vector3(0, last, 0), Vector3(last, 0, 0), Vector3(last, last, 0)})
        indexed.Append(corner);
    // The order of the borders decides the order of the points, which the comparison also checks.
    const struct { int n; bool horizontal; } lines[] = {{size - 1, true}, {0, true}, {0, false}, {size - 1, false}};
    std::vector<float> segment(cell);
    for (const auto& line : lines) {
        int emptyRun = 0;
        const auto at = [&](float along) {
            return line.horizontal ? Vector3(along, static_cast<float>(line.n), 0) : Vector3(static_cast<float>(line.n), along, 0);
        };
        for (int g = 1; g <= count - 2; ++g) {
            const int base = g * cell;
            int counted = 0;
            float wmax = 0;
            for (int i = 0; i < cell; ++i) {
                const int x = line.horizontal ? base + i : line.n, y = line.horizontal ? line.n : base + i;
                segment[i] = weights[static_cast<std::size_t>(y) * size + x];
                if (segment[i] >= minIntencity) ++counted, wmax = std::max(wmax, segment[i]);
            }
            if (counted > 0 && wmax > 0) {
                float offset = 0;
                for (int i = 0; i < cell; ++i)
                    if (segment[i] >= minIntencity) offset += segment[i] / wmax * static_cast<float>(i) / static_cast<float>(counted);
                // ToSource puts a merged point exactly on the border line, where Between could
                // pull it off.
                indexed.MergeOrAdd(at(static_cast<float>(base) + offset), Strategy::ToSource);
                emptyRun = 0;
            } else if (emptyRun < 2) {
                ++emptyRun;
            } else {
                // Every third empty cell in a row gets a point at its middle. With 40-pixel cells,
                // empty cells 1 to 6 give points at 140 and 260.
                indexed.MergeOrAdd(at(static_cast<float>(base) + static_cast<float>(cell) * 0.5f), Strategy::ToSource);
                emptyRun = 0;
            }
        }
    }
    return indexed.points;
}

// Exact equality with no tolerance; the sizes are compared first, so std::equal cannot run past b.
bool Identical(const std::vector<Vector3>& a, const std::vector<Vector3>& b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](const Vector3& p, const Vector3& q) { return p.x == q.x && p.y == q.y && p.z == q.z; });
}

void BM_PointSelection(benchmark::State& state) {
    const std::vector<float> weights = EdgeMap();
    const auto weightOf = [&](int n) { return weights[static_cast<std::size_t>(n)]; };
    std::size_t count = 0;
    for (auto _ : state) {
        const std::vector<Vector3> points = PointsManager::GeneratePoints(weightOf, 400, static_cast<int>(state.range(0)), 0.8f, 7);
        count = points.size();
        benchmark::DoNotOptimize(points.data());
    }
    state.counters["points"] = static_cast<double>(count);
}
BENCHMARK(BM_PointSelection)->Arg(10)->Arg(32)->ArgName("blocks")->Unit(benchmark::kMicrosecond);

void BM_PointSelectionGridIndexed(benchmark::State& state) {
    const std::vector<float> weights = EdgeMap();
    const int blocks = static_cast<int>(state.range(0));
    // Runs before the timing loop, so the check costs nothing in the result.
    if (!Identical(GridIndexedPoints(weights, 400, blocks, 0.8f, 7),
                   PointsManager::GeneratePoints([&](int n) { return weights[static_cast<std::size_t>(n)]; }, 400, blocks, 0.8f, 7))) {
        state.SkipWithError("the grid-indexed selection gives other points");
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(GridIndexedPoints(weights, 400, blocks, 0.8f, 7).data());
}
BENCHMARK(BM_PointSelectionGridIndexed)->Arg(10)->Arg(32)->ArgName("blocks")->Unit(benchmark::kMicrosecond);

} // namespace
