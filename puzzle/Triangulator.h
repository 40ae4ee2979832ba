// Cuts a simple polygon outline into triangles by ear clipping. Only x and y of the points
// take part; the outline may run either way round.
#pragma once

#include <span>
#include <vector>

#include "engine/math/Vector3.h"

namespace Cairn::Geometry {

// Static ear clipping; no state.
class Triangulator {
public:
    Triangulator() = delete;

    // The triangle indices of the outline, each plus `offset`, wound the same way whichever
    // way the outline runs. Fewer than 3 points give none. An outline that cannot be cut
    // (collinear corners, self-crossing edges) stops once two tries per remaining corner
    // have found no ear in a row, and answers the triangles found until then; the work is
    // bounded by the number of points, never by their values.
    static std::vector<int> Triangulate(std::span<const Engine::Vector3> points, int offset);
};

} // namespace Cairn::Geometry
