/*
 * Slides an odd square kernel over a picture, either over its grey values to get an edge map in
 * 0..1 or over each colour channel to get a new texture. Both paths validate the kernel through
 * HalfSide, flatten it, sum each window and pass the sum through Scaled. Windows lie wholly inside
 * the picture, so the result loses h cells on every side and no border pixels are invented.
 */
#include "artworks/photo/ImageProcessing.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/render/AssetCreation.h"
#include "engine/render/Texture2D.h"

namespace PhotoImport {

namespace {

// The kernel's half side h, or -1 for a kernel that is not square of odd side.
int HalfSide(const KernelMatrix& matrix) {
    const std::size_t side = matrix.size();
    // An even side has no middle cell for the result to belong to.
    if (side == 0 || side % 2 == 0) return -1;
    for (const std::vector<float>& row : matrix)
        if (row.size() != side) return -1;
    // A 5x5 kernel gives 2, a 1x1 kernel gives 0.
    return static_cast<int>((side - 1) / 2);
}

// The kernel row by row in one array.
std::vector<float> Flatten(const KernelMatrix& matrix) {
    std::vector<float> flat;
    for (const std::vector<float>& row : matrix) flat.insert(flat.end(), row.begin(), row.end());
    return flat;
}

// clamp(sum * factor + bias, 0, 255).
float Scaled(float sum, float factor, int bias) {
    // The clamp comes after factor and bias, so negative sums end at 0 and large ones at 255.
    // Callers rely on this range when they divide by 255 or cast to a byte.
    return std::clamp(sum * factor + static_cast<float>(bias), 0.0f, 255.0f);
}

} // namespace

int ImageProcessing::Grey(const Engine::Color32& color) {
    const float grey = 0.11f * static_cast<float>(color.r) + 0.59f * static_cast<float>(color.g) +
                       0.30f * static_cast<float>(color.b);
    // The cast drops the fraction: pure red gives 28.05 and so 28.
    return static_cast<int>(grey);
}

std::vector<float> ImageProcessing::CalculateConvolutionMatrix(const TriangulationData& data) {
    const int h = HalfSide(data.Matrix);
    if (h < 0) {
        Engine::Debug::LogError("Photo Import: the convolution kernel must be square with an odd side");
        return {};
    }
    const int side = 2 * h + 1;
    // Refusing pictures smaller than the kernel keeps both output sides at 1 or more. The product
    // is taken in size_t because two large int sides could overflow.
    if (data.Width < side || data.Height < side ||
        data.Colors.size() != static_cast<std::size_t>(data.Width) * static_cast<std::size_t>(data.Height)) {
        Engine::Debug::LogErrorFormat("Photo Import: a {0}x{1} picture of {2} colours has no edge map under a {3}x{3} kernel",
                                      data.Width, data.Height, data.Colors.size(), side);
        return {};
    }
    const int width = data.Width;
    std::vector<float> grey(data.Colors.size());
    // Grey is worked out once per pixel here; inside the window loop a 5x5 kernel would repeat it
    // up to 25 times for the same pixel.
    for (std::size_t i = 0; i < grey.size(); ++i) grey[i] = static_cast<float>(Grey(data.Colors[i]));

    const std::vector<float> kernel = Flatten(data.Matrix);
    // A 100x80 picture under a 5x5 kernel (h = 2) gives a 96x76 map.
    const int outWidth = data.Width - 2 * h;
    const int outHeight = data.Height - 2 * h;
    std::vector<float> edges(static_cast<std::size_t>(outWidth) * static_cast<std::size_t>(outHeight));
    for (int oy = 0; oy < outHeight; ++oy) {
        for (int ox = 0; ox < outWidth; ++ox) {
            float sum = 0.0f;
            const float* k = kernel.data();
            for (int l = 0; l < side; ++l) {
                // Points at the window's left cell in picture row oy + l. The window's middle is
                // picture pixel (ox + h, oy + h), so a reader of the map must add h to get back to
                // picture coordinates.
                const float* row = grey.data() + static_cast<std::size_t>(oy + l) * width + ox;
                for (int m = 0; m < side; ++m) sum += row[m] * k[m];
                k += side;
            }
            // With the 5x5 Laplacian, factor 1 and bias 0, a pixel 5 levels brighter than an even
            // surrounding sums to 24 * 5 = 120 and is stored as about 0.47.
            edges[static_cast<std::size_t>(oy) * outWidth + ox] = Scaled(sum, data.Factor, data.Bias) / 255.0f;
        }
    }
    return edges;
}

Engine::Texture2D* ImageProcessing::ConvolutionFilter(const Engine::Texture2D& texture, const KernelMatrix& matrix,
                                                      float factor, int bias, bool grayscale) {
    const int h = HalfSide(matrix);
    const int side = 2 * h + 1;
    // A bad kernel makes h = -1 and side = -1, so the size tests alone would let it through; h has
    // to be tested too.
    if (h < 0 || texture.Width() < side || texture.Height() < side) {
        Engine::Debug::LogError("Photo Import: ConvolutionFilter needs an odd square kernel no larger than the texture");
        return nullptr;
    }
    // The filter works on its own array, so turning it grey leaves the source texture unchanged.
    std::vector<Engine::Color32> pixels = texture.GetPixels32();
    if (grayscale) {
        for (Engine::Color32& pixel : pixels) {
            const auto grey = static_cast<std::uint8_t>(Grey(pixel));
            pixel = Engine::Color32(grey, grey, grey, 255);
        }
    }
    const std::vector<float> kernel = Flatten(matrix);
    const int width = texture.Width();
    const int outWidth = width - 2 * h;
    const int outHeight = texture.Height() - 2 * h;
    std::vector<Engine::Color32> filtered(static_cast<std::size_t>(outWidth) * static_cast<std::size_t>(outHeight));
    for (int oy = 0; oy < outHeight; ++oy) {
        for (int ox = 0; ox < outWidth; ++ox) {
            float r = 0.0f, g = 0.0f, b = 0.0f;
            for (int l = 0; l < side; ++l) {
                for (int m = 0; m < side; ++m) {
                    const Engine::Color32& p = pixels[static_cast<std::size_t>(oy + l) * width + ox + m];
                    const float k = kernel[static_cast<std::size_t>(l) * side + m];
                    r += p.r * k;
                    g += p.g * k;
                    b += p.b * k;
                }
            }
            // Scaled must run before the casts, since converting a float outside 0..255 to a byte
            // is undefined. Alpha is not filtered: every result pixel is opaque.
            filtered[static_cast<std::size_t>(oy) * outWidth + ox] =
                Engine::Color32(static_cast<std::uint8_t>(Scaled(r, factor, bias)), static_cast<std::uint8_t>(Scaled(g, factor, bias)),
                                static_cast<std::uint8_t>(Scaled(b, factor, bias)), 255);
        }
    }
    auto* result = Engine::CreateAsset<Engine::Texture2D>(outWidth, outHeight);
    result->SetPixels32(filtered);
    return result;
}

} // namespace PhotoImport
