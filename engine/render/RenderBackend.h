// The drawing device behind Graphics: a null device for logic tests (nothing is drawn, every
// call is accepted), OpenGL ES 3.0 offscreen through EGL for tests and headless runs, and
// OpenGL ES 3.0 in a desktop window. The frame code above it is the same for all three.
#pragma once

#include <memory>
#include <span>
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector3.h"

namespace Engine {

class Material;
class Mesh;
class RenderTexture;
class Object;
class Window;

// How to open the desktop window.
struct WindowOptions {
    std::string title = "Velmora";
    // A portrait phone shape by default.
    int width = 540;
    int height = 960;
    bool resizable = true;
    bool vsync = true;
};

// One renderer's share of a merged draw: its mesh and where it stands.
struct BatchPart {
    const Mesh* mesh = nullptr;
    const Matrix4x4* objectToWorld = nullptr;
};

// One drawing device; Graphics owns the current one.
class RenderBackend {
public:
    virtual ~RenderBackend() = default;

    // Draws nothing, accepts everything; reads back transparent black.
    static std::unique_ptr<RenderBackend> CreateNull();
    // An offscreen GL ES 3.0 device with a width x height colour and depth target as its
    // screen; needs no display (EGL on Mesa, surfaceless). Null with an error line when
    // the device cannot be made.
    static std::unique_ptr<RenderBackend> CreateOffscreen(int width, int height);
    // A desktop window with a GL ES 3.0 context; null with an error line when there is no
    // display or the context cannot be made.
    static std::unique_ptr<RenderBackend> CreateWindowed(const WindowOptions& options);

    virtual const char* Name() const = 0;
    // False for the null device.
    virtual bool DrawsPixels() const = 0;
    // The size of the screen target in pixels.
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    // The window behind a windowed device, else null.
    virtual Window* GetWindow() { return nullptr; }

    // --- frame ---
    virtual void BeginFrame() = 0;
    // Shows the frame (a window swaps its buffers).
    virtual void EndFrame() = 0;

    // --- target state ---
    // Null draws to the screen.
    virtual void SetRenderTarget(RenderTexture* target) = 0;
    virtual void SetViewport(int x, int y, int width, int height) = 0;
    virtual void Clear(bool color, bool depth, const Color& clearColor) = 0;
    virtual void SetViewProjection(const Matrix4x4& view, const Matrix4x4& projection, const Vector3& cameraPosition) = 0;

    // Draws the mesh with the material. Answers false when nothing could be drawn (no
    // shader, a variant that failed to compile, an empty mesh).
    // `mainTexture`, when given, stands in for the material's "_MainTex" in this draw only (sprites
    // and UI images share one material across many textures).
    virtual bool Draw(const Mesh& mesh, const Material& material, const Matrix4x4& objectToWorld, Object* mainTexture) = 0;
    // Draws the parts with one material, in their order, as if each were drawn alone but in
    // one call where the device can: positions are moved to world space, every other stream
    // reaches the shader as it is, and "_ObjectToWorld" reads as the identity (faces of a
    // mirroring placement keep the side they show). The parts share which streams they have
    // (the pipeline groups them so). Answers false when nothing could be drawn. By default
    // each part is drawn alone.
    virtual bool DrawBatch(std::span<const BatchPart> parts, const Material& material, Object* mainTexture);

    // Copies a block of pixels from one target to another (null: the screen), as they are:
    // no blending, no scaling. Blocks outside either target are cut to fit. Leaves the
    // current target as it was.
    virtual void CopyPixels(RenderTexture* from, int fromX, int fromY, RenderTexture* to, int toX, int toY, int width,
                            int height) {}

    // Reads a block of the current target, rows bottom-up, into `out` (width * height
    // entries). The block must lie inside the target.
    virtual bool ReadPixels(int x, int y, int width, int height, Color32* out) = 0;

    // Frees the device objects of a render texture now (RenderTexture::Release).
    virtual void ReleaseTarget(RenderTexture& texture) {}

    // Frees device objects of assets that no longer exist; once per frame.
    virtual void CollectGarbage() {}
};

} // namespace Engine
