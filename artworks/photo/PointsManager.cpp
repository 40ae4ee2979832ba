/*
 * Turns a square weight map into a list of points that follows its counted pixels. GeneratePoints
 * handles the interior blocks, appends the corners, then runs AddBorderPoints over the four edges,
 * all on one growing list. Block and border points pass through MergeOrAddTo, so the result
 * depends on the order of insertion. CountedRun decides which pixels take part and supplies the
 * divisors of the weighted offsets.
 */
#include "artworks/photo/PointsManager.h"

#include <vector>

#include "engine/core/Log.h"

namespace PhotoImport {

namespace {

// False, with an error, for a grid the point selection cannot lay out.
bool GridAccepted(int size, int blocks) {
    // Keeping blocks at or below size makes size / blocks at least 1, so the later size / cell
    // never divides by zero.
    if (size >= 1 && blocks >= 1 && blocks <= size) return true;
    Engine::Debug::LogErrorFormat("Photo Import: {0} blocks do not fit a point space of side {1}", blocks, size);
    return false;
}

// The weights of one run of pixels with the counting rule: N counted pixels and their
// largest weight (from 0). A run whose largest weight is 0 counts nothing, so no point is
// ever made by dividing by it.
struct CountedRun {
    int count = 0;
    float wmax = 0.0f;

    void Add(float w, float minIntencity) {
        // The negated comparison also drops a NaN weight, which a plain w < minIntencity test
        // would let through.
        if (!(w >= minIntencity)) return;
        ++count;
        if (w > wmax) wmax = w;
    }
    // A threshold of 0 or less counts zero weights too, so the count alone cannot show that wmax
    // is fit to divide by.
    bool Empty() const { return count == 0 || !(wmax > 0.0f); }
};

} // namespace

std::vector<Engine::Vector3> PointsManager::GeneratePoints(const WeightFunction& weightOf, int size, int blocks,
                                                           float minIntencity, int mergeDist) {
    std::vector<Engine::Vector3> points;
    if (!GridAccepted(size, blocks)) return points;
    const int cell = size / blocks;
    // Can exceed blocks, because the cell size rounds down: size 10 with 4 blocks gives cells of 2
    // and a count of 5.
    const int count = size / cell;
    std::vector<float> weights(static_cast<std::size_t>(cell) * static_cast<std::size_t>(cell));
    if (count - 1 >= 2) {
        for (int by = 1; by <= count - 2; ++by) {
            for (int bx = 1; bx <= count - 2; ++bx) {
                // First the block's weights (each pixel read once), then the weighted offsets.
                CountedRun run;
                for (int j = 0; j < cell; ++j) {
                    for (int k = 0; k < cell; ++k) {
                        const float w = weightOf((by * cell + j) * size + bx * cell + k);
                        weights[static_cast<std::size_t>(j) * cell + k] = w;
                        run.Add(w, minIntencity);
                    }
                }
                if (run.Empty()) continue;
                const float n = static_cast<float>(run.count);
                float offsetX = 0.0f, offsetY = 0.0f;
                for (int j = 0; j < cell; ++j) {
                    for (int k = 0; k < cell; ++k) {
                        const float w = weights[static_cast<std::size_t>(j) * cell + k];
                        if (!(w >= minIntencity)) continue;
                        // Counted pixels at k = 0 with weight 1 and k = 3 with weight 0.5 give 0.5
                        // * 3 / 2 = 0.75. With weights of 0 or more the offset stays within 0 to
                        // cell - 1, so the point stays in its block.
                        offsetX += w / run.wmax * static_cast<float>(k) / n;
                        offsetY += w / run.wmax * static_cast<float>(j) / n;
                    }
                }
                const Engine::Vector3 point(static_cast<float>(bx * cell) + offsetX, static_cast<float>(by * cell) + offsetY, 0.0f);
                MergeOrAddTo(point, points, mergeDist, MergeStrategy::Between);
            }
        }
    }
    const float last = static_cast<float>(size - 1);
    // The corners skip the merge, so a block point close by cannot absorb one here.
    points.emplace_back(0.0f, 0.0f, 0.0f);
    points.emplace_back(0.0f, last, 0.0f);
    points.emplace_back(last, 0.0f, 0.0f);
    points.emplace_back(last, last, 0.0f);
    AddBorderPoints(points, weightOf, size, blocks, minIntencity, mergeDist, size - 1, Line::Horizontal);
    AddBorderPoints(points, weightOf, size, blocks, minIntencity, mergeDist, 0, Line::Horizontal);
    AddBorderPoints(points, weightOf, size, blocks, minIntencity, mergeDist, 0, Line::Vertical);
    AddBorderPoints(points, weightOf, size, blocks, minIntencity, mergeDist, size - 1, Line::Vertical);
    return points;
}

void PointsManager::AddBorderPoints(std::vector<Engine::Vector3>& points, const WeightFunction& weightOf, int size,
                                    int blocks, float minIntencity, int mergeDist, int n, Line line) {
    if (!GridAccepted(size, blocks)) return;
    // An n outside the square would hand weightOf an index past the map or in another row.
    if (n < 0 || n >= size) {
        Engine::Debug::LogErrorFormat("Photo Import: border line {0} lies outside a point space of side {1}", n, size);
        return;
    }
    const int cell = size / blocks;
    const int count = size / cell;
    if (count - 1 < 2) return;
    const bool horizontal = line == Line::Horizontal;
    const auto at = [&](float along) {
        return horizontal ? Engine::Vector3(along, static_cast<float>(n), 0.0f) : Engine::Vector3(static_cast<float>(n), along, 0.0f);
    };
    std::vector<float> weights(static_cast<std::size_t>(cell));
    int emptyRun = 0;
    for (int g = 1; g <= count - 2; ++g) {
        const int base = g * cell;
        CountedRun run;
        for (int i = 0; i < cell; ++i) {
            const int x = horizontal ? base + i : n;
            const int y = horizontal ? n : base + i;
            weights[i] = weightOf(x + size * y);
            run.Add(weights[i], minIntencity);
        }
        if (!run.Empty()) {
            const float counted = static_cast<float>(run.count);
            float offset = 0.0f;
            for (int i = 0; i < cell; ++i)
                if (weights[i] >= minIntencity) offset += weights[i] / run.wmax * static_cast<float>(i) / counted;
            // ToSource keeps the result on the border line: a block point at (20, 4) merged with
            // (20, 0) moves to (20, 0), where Between would give (20, 2).
            MergeOrAddTo(at(static_cast<float>(base) + offset), points, mergeDist, MergeStrategy::ToSource);
            emptyRun = 0;
        } else if (emptyRun < 2) {
            ++emptyRun;
        } else {
            // With cell 10 and segments 1 to 3 empty, the first two only raise emptyRun and the
            // third yields its middle, 35.
            MergeOrAddTo(at(static_cast<float>(base) + static_cast<float>(cell) * 0.5f), points, mergeDist, MergeStrategy::ToSource);
            emptyRun = 0;
        }
    }
}

bool PointsManager::MergeOrAddTo(const Engine::Vector3& source, std::vector<Engine::Vector3>& targets, int dist,
                                 MergeStrategy strategy) {
    const float limit = static_cast<float>(dist);
    int nearest = -1;
    float nearestDistance = 0.0f;
    for (std::size_t i = 0; i < targets.size(); ++i) {
        const float d = Engine::Vector3::Distance(targets[i], source);
        // Both comparisons are strict, so a dist of 0 merges nothing and even an identical point
        // is appended.
        if (d < limit && (nearest < 0 || d < nearestDistance)) {
            nearest = static_cast<int>(i);
            nearestDistance = d;
        }
    }
    if (nearest < 0) {
        targets.push_back(source);
        return true;
    }
    Engine::Vector3& target = targets[static_cast<std::size_t>(nearest)];
    switch (strategy) {
    // Repeated merges favour later points instead of averaging: x values 0, 4 and 4 give 2, then
    // 3.
    case MergeStrategy::Between: target = Engine::Vector3((target.x + source.x) * 0.5f, (target.y + source.y) * 0.5f, 0.0f); break;
    case MergeStrategy::ToSource: target = source; break;
    case MergeStrategy::ToTarget: break;
    }
    return false;
}

} // namespace PhotoImport
