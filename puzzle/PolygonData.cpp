/*
 * Formats a polygon record as one line of text, writing the colour first and then embedding it.
 */
#include "puzzle/PolygonData.h"

#include "engine/core/Format.h"

std::string PolygonData::ToString() const {
    std::string color = Engine::Format("RGBA({0:F3}, {1:F3}, {2:F3}, {3:F3})", Color.r, Color.g, Color.b, Color.a);
    return Engine::Format("[{0}]: {1} vertices, color: {2}", Idx, static_cast<int>(Vertices.size()), color);
}
