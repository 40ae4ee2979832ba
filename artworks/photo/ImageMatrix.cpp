/*
 * Builds fixed square tables of weights for the convolution filters, each as a fresh list of rows.
 * The edge kernels sum to zero and so cancel flat areas, while the Gaussian ones have a positive
 * sum that the caller has to divide out through its factor. Get maps an enum value to the matching
 * builder.
 */
#include "artworks/photo/ImageMatrix.h"

namespace PhotoImport {

namespace {
// A side x side kernel of `fill` with `centre` in the middle.
KernelMatrix Laplacian(int side, float fill, float centre) {
    KernelMatrix matrix(side, std::vector<float>(side, fill));
    // Integer division finds the middle of an odd side: 3 / 2 = 1, 5 / 2 = 2.
    matrix[side / 2][side / 2] = centre;
    return matrix;
}
} // namespace

KernelMatrix ImageMatrix::Laplacian3x3() { return Laplacian(3, -1.0f, 8.0f); }

// The 24 neighbours at -1 cancel the centre of 24, so an evenly grey area gives 0.
KernelMatrix ImageMatrix::Laplacian5x5() { return Laplacian(5, -1.0f, 24.0f); }

KernelMatrix ImageMatrix::Gaussian3x3() { return {{1, 2, 1}, {2, 4, 2}, {1, 2, 1}}; }

// The weights sum to 159; a factor of 1/159 keeps the brightness.
KernelMatrix ImageMatrix::Gaussian5x5Type1() {
    return {{2, 4, 5, 4, 2}, {4, 9, 12, 9, 4}, {5, 12, 15, 12, 5}, {4, 9, 12, 9, 4}, {2, 4, 5, 4, 2}};
}

// The weights sum to 256.
KernelMatrix ImageMatrix::Gaussian5x5Type2() {
    return {{1, 4, 6, 4, 1}, {4, 16, 24, 16, 4}, {6, 24, 36, 24, 6}, {4, 16, 24, 16, 4}, {1, 4, 6, 4, 1}};
}

KernelMatrix ImageMatrix::LaplacianOfGaussian() {
    return {{0, 0, -1, 0, 0}, {0, -1, -2, -1, 0}, {-1, -2, 16, -2, -1}, {0, -1, -2, -1, 0}, {0, 0, -1, 0, 0}};
}

KernelMatrix ImageMatrix::Get(MatrixType type) {
    switch (type) {
    case MatrixType::Laplacian3x3: return Laplacian3x3();
    case MatrixType::Laplacian5x5: return Laplacian5x5();
    case MatrixType::Gaussian3x3: return Gaussian3x3();
    case MatrixType::Gaussian5x5Type1: return Gaussian5x5Type1();
    case MatrixType::Gaussian5x5Type2: return Gaussian5x5Type2();
    case MatrixType::LaplacianOfGaussian: return LaplacianOfGaussian();
    }
    // Reached only by a value cast from outside the enumerators.
    return Laplacian5x5();
}

} // namespace PhotoImport
