// Films the finished picture into a square texture for sharing: its own camera renders once
// into a 1080 by 1080 render texture, whose pixels are read back into the texture
// "Screenshot". The camera stays disabled except while it renders.
#pragma once

#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Component.h"

// A component on an object with a rect transform: the rect's world height is what the
// camera frames.
class Screenshoter : public Engine::MonoBehaviour {
public:
    static constexpr int SIZE = 1080;
    static constexpr int DEPTH_BITS = 24;
    static constexpr int ANTI_ALIASING = 4;

    // Renders the camera once and answers the texture read back (the same texture on every
    // call, rewritten); null without a camera. The active render texture is what it was.
    Engine::Texture2D* Take();

    Engine::RenderTexture* RenderTex() const { return _renderTex.Get(); }

    // Editor value.
    Engine::Ref<Engine::Camera> _camera;

protected:
    void OnDestroy() override;

private:
    Engine::Ref<Engine::RenderTexture> _renderTex;
    Engine::Ref<Engine::Texture2D> _texture;
};
