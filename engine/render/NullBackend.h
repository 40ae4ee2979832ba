// The device of logic tests and headless runs without GL: nothing is drawn, every call is
// accepted, reads give transparent black.
#pragma once

#include "engine/render/RenderBackend.h"

namespace Engine {

// A device that draws nothing.
class NullBackend final : public RenderBackend {
public:
    const char* Name() const override { return "null"; }
    bool DrawsPixels() const override { return false; }
    int Width() const override;
    int Height() const override;
    void BeginFrame() override {}
    void EndFrame() override {}
    void SetRenderTarget(RenderTexture*) override {}
    void SetViewport(int, int, int, int) override {}
    void Clear(bool, bool, const Color&) override {}
    void SetViewProjection(const Matrix4x4&, const Matrix4x4&, const Vector3&) override {}
    bool Draw(const Mesh& mesh, const Material& material, const Matrix4x4& objectToWorld, Object* mainTexture) override;
    bool ReadPixels(int x, int y, int width, int height, Color32* out) override;
};

} // namespace Engine
