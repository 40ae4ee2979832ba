// Point selection of the photo import: one weighted point per block of a grid where the edge
// map is strong, the four corners, and points along the borders, merged where they come
// closer than a distance. Pure functions, run on the triangulation job's worker thread.
#pragma once

#include <functional>
#include <vector>

#include "engine/math/Vector3.h"

namespace PhotoImport {

// Static point selection; no state.
class PointsManager {
public:
    PointsManager() = delete;

    // What a merge does with a near target.
    enum class MergeStrategy { Between = 0, ToSource = 1, ToTarget = 2 };
    // The direction of a border line.
    enum class Line { Horizontal = 0, Vertical = 1 };

    // Maps a pixel index y * size + x of the point space to its edge weight.
    using WeightFunction = std::function<float(int index)>;

    // The points of a size x size area: block points of the interior blocks (merged
    // Between), the four corners, then the border points of the rows y = size - 1 and
    // y = 0 and the columns x = 0 and x = size - 1. `blocks` outside 1..size (a size below 1
    // included) is refused: an error in the log and an empty list. A block (or a border
    // segment) whose counted weights are all 0 has no counted pixels.
    static std::vector<Engine::Vector3> GeneratePoints(const WeightFunction& weightOf, int size, int blocks,
                                                       float minIntencity, int mergeDist);

    // Adds the points of one border line n (a row for Horizontal, a column for Vertical),
    // merged ToSource: a weighted point per segment with counted pixels, and the middle of
    // every third segment in a row without any. The same refusal as GeneratePoints.
    static void AddBorderPoints(std::vector<Engine::Vector3>& points, const WeightFunction& weightOf, int size, int blocks,
                                float minIntencity, int mergeDist, int n, Line line);

    // Merges `source` into the nearest target closer than `dist` (strictly; the earlier of
    // equals wins) by the strategy, or appends it when none is that close. True when the
    // list grew.
    static bool MergeOrAddTo(const Engine::Vector3& source, std::vector<Engine::Vector3>& targets, int dist,
                             MergeStrategy strategy);
};

} // namespace PhotoImport
