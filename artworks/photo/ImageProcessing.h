// Greyscale and convolution of the photo import: the edge map that attracts the puzzle's
// points. Pure functions of their arguments, safe on the worker thread (the texture filter
// excepted: it makes an engine texture).
#pragma once

#include <cstdint>
#include <vector>

#include "artworks/photo/TriangulationData.h"

namespace Engine {
class Texture2D;
}

namespace PhotoImport {

// Static image filters; no state.
class ImageProcessing {
public:
    ImageProcessing() = delete;

    // The grey byte of a colour: 0.11 r + 0.59 g + 0.30 b in single precision, truncated.
    static int Grey(const Engine::Color32& color);

    // The edge map of the record: (Width - 2h) x (Height - 2h) values in 0..1, row-major in
    // the picture's row order, h = (kernel side - 1) / 2; each value is
    // clamp(kernel sum of grey * Factor + Bias, 0, 255) / 255. Empty, with an error in the
    // log, for a kernel that is not square of odd side, a picture smaller than the kernel,
    // or a colour array that does not hold Width x Height entries.
    static std::vector<float> CalculateConvolutionMatrix(const TriangulationData& data);

    // The same filter per colour channel on an engine texture (greyscale first when asked),
    // as a new (width - 2h) x (height - 2h) texture the caller uploads. Null, with an error,
    // for a bad kernel or a texture smaller than it. Main thread (it makes an engine object).
    static Engine::Texture2D* ConvolutionFilter(const Engine::Texture2D& texture, const KernelMatrix& matrix, float factor,
                                                int bias, bool grayscale);
};

} // namespace PhotoImport
