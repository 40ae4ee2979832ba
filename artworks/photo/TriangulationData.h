// The parameter record of the photo import's edge map and point selection: the picture, the
// point grid, the merge distance, the edge-map kernel and its scaling.
#pragma once

#include <vector>

#include "engine/math/Color.h"

namespace PhotoImport {

// A square kernel of odd side, indexed [row][column].
using KernelMatrix = std::vector<std::vector<float>>;

// Filled field by field by the puzzle generator; a plain record.
struct TriangulationData {
    TriangulationData() = default;
    TriangulationData(std::vector<Engine::Color32> colors, int width, int height, int edgePoints, int mergeDist,
                      int downscaleTo, KernelMatrix matrix, float factor, int bias, float tolerance)
        : Colors(std::move(colors)), Width(width), Height(height), EdgePoints(edgePoints), MergeDist(mergeDist),
          DownscaleTo(downscaleTo), Matrix(std::move(matrix)), Factor(factor), Bias(bias), Tolerance(tolerance) {}

    std::vector<Engine::Color32> Colors; // row-major, row 0 at the bottom, Width x Height
    int Width = 0;
    int Height = 0;
    int EdgePoints = 0;  // blocks per side of the point grid
    int MergeDist = 0;   // merge distance of points, in pixels
    int DownscaleTo = 0; // side of the edge map and of the point space
    KernelMatrix Matrix; // the convolution kernel
    float Factor = 0.0f; // multiplier of the kernel sum
    int Bias = 0;        // added to the scaled kernel sum
    float Tolerance = 0.0f; // minimum edge weight (0..1) of a pixel that may attract a point
};

} // namespace PhotoImport
