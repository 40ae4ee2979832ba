// The photo import page's square working texture.
#pragma once

#include "engine/render/Texture2D.h"

// Static; main thread only.
class TexHelper {
public:
    TexHelper() = delete;

    // Makes `texture` size x size: an existing one is resized (its pixels are undefined
    // afterwards), otherwise a new one is made with bilinear filtering and clamped wrapping.
    // False (logged, the texture as it was) for a size the engine refuses.
    static bool PrepareTmpTexture(Engine::Texture2D*& texture, int size);
};
