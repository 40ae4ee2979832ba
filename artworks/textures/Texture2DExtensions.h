// CPU picture operations on arrays of 8-bit RGBA colours and on engine textures: resizing by
// nearest, bilinear or average sampling, and cropping to a centred square. Pictures are
// row-major with row 0 at the bottom: pixel (x, y) is entry x + y * texWidth. The photo
// generator squares and resizes its picture with these; they touch nothing but their
// arguments (and the log), so they may run on a worker thread.
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "common/helpers/Point2.h"
#include "engine/math/Color.h"

namespace Engine {
class Texture2D;
}

// Static picture operations; no state.
class Texture2DExtensions {
public:
    Texture2DExtensions() = delete;

    // How ResizeTexture samples the source.
    enum class ImageFilterMode { Nearest = 0, Bilinear = 1, Average = 2 };

    // A new width x height picture sampled from `colors` (texWidth x texHeight). Nothing for
    // bilinear enlargement (with the error "RealResize: Do not use Bilinear filter while
    // upscaling the texture!"), and nothing with an error when a size is not positive or
    // the source holds other than texWidth x texHeight colours.
    static std::optional<std::vector<Engine::Color32>> ResizeTexture(std::span<const Engine::Color32> colors, int texWidth,
                                                                     int texHeight, ImageFilterMode mode, int width,
                                                                     int height);

    // The centred square of side min(texWidth, texHeight), also written to `side`. The input
    // array is rearranged in place (its first side * side entries become the square). A
    // source whose size does not match (or is empty) gives an empty result, side 0 and an error.
    static std::vector<Engine::Color32> CropToSquare(std::vector<Engine::Color32>& colors, int texWidth, int texHeight,
                                                     int& side);

    // Resizes the texture in place through ResizeTexture (its pixels taken as bytes; the
    // texture becomes RGBA32) and uploads it; `size` reports its new size, or its own size
    // when the resize was refused, in which case the texture is untouched.
    static Engine::Texture2D& RealResize(Engine::Texture2D& texture, ImageFilterMode mode, int width, int height,
                                         Point2& size);
    // As above with the sides times `scale`, rounded half to even; a scale of exactly 1
    // changes nothing.
    static Engine::Texture2D& RealResize(Engine::Texture2D& texture, ImageFilterMode mode, float scale, Point2& size);
    // Squares a non-square texture with CropToSquare, then resizes it to minSide x minSide;
    // `size` is its new side.
    static Engine::Texture2D& ResizeAndCrop(Engine::Texture2D& texture, ImageFilterMode mode, int minSide, int& size);
};
