// The input record of the photo triangulation job: the picture and its level of detail.
#pragma once

#include <string>
#include <vector>

#include "engine/math/Color.h"

namespace PhotoImport {

// A picture, row-major with row 0 at the bottom, and the level of detail to generate at.
struct PictureData {
    std::vector<Engine::Color32> Colors;
    int Width = 0;
    int Height = 0;
    float LOD = 0.0f; // 0..1; values outside are clamped where used

    // "Picture data: {0} pixels ({1}x{2}), LOD: {3}".
    std::string ToString() const;
};

} // namespace PhotoImport
