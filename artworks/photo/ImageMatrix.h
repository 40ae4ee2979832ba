// The convolution kernels of the photo import's edge map. Only Laplacian5x5 is used by the
// generator; the others are kept for experiments. The kernels are not normalised.
#pragma once

#include "artworks/photo/TriangulationData.h"

namespace PhotoImport {

// The six kernels by name.
enum class MatrixType { Laplacian3x3 = 0, Laplacian5x5 = 1, Gaussian3x3 = 2, Gaussian5x5Type1 = 3, Gaussian5x5Type2 = 4,
                        LaplacianOfGaussian = 5 };

// Static kernels; each read returns a new matrix.
class ImageMatrix {
public:
    ImageMatrix() = delete;

    static KernelMatrix Laplacian3x3();
    static KernelMatrix Laplacian5x5();
    static KernelMatrix Gaussian3x3();
    static KernelMatrix Gaussian5x5Type1();
    static KernelMatrix Gaussian5x5Type2();
    static KernelMatrix LaplacianOfGaussian();
    static KernelMatrix Get(MatrixType type);
};

} // namespace PhotoImport
