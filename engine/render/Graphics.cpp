/*
 * Drives the current device: a frame prepares renderers and canvases, draws the sorted cameras and
 * then the overlays, takes a queued screenshot, ends the frame and collects garbage. Blits and
 * block copies draw one shared quad with identity matrices, while read-back works on the active
 * render texture or the screen. All of it shares one state object, whose device, quad and copy
 * material are made on first use. These calls change the device's render target and leave it
 * changed.
 */
#include "engine/render/Graphics.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/app/Screen.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screenshot.h"
#include "engine/render/Texture2D.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/ServiceState.h"
#include "engine/scene/GameObject.h"

namespace Engine {

namespace {

// Everything the facade keeps between frames.
struct GraphicsState {
    std::unique_ptr<RenderBackend> backend;
    Runtime* attached = nullptr;
    RenderPipeline pipeline;
    FrameStats stats;
    std::string pendingScreenshot;
    std::unique_ptr<Mesh> quad;
    std::unique_ptr<Material> copyMaterial;
    // Refilled by each RenderFrame; a member so that its capacity is reused. The pointers are not
    // owned and matter only during that frame.
    std::vector<Camera*> cameras;
    // Scratch block for ReadPixels, holding just the clipped rows, tightly packed.
    std::vector<Color32> pixels;
};

GraphicsState& State() { return ServiceState<GraphicsState>(); }

// A quad covering clip space, wound clockwise as seen by the identity view.
const Mesh& FullScreenQuad() {
    // Corners at -1 and 1 already are clip coordinates, so with identity matrices the quad fills
    // whatever viewport is set. Its UVs run from (0, 0) at the bottom left to (1, 1) at the top
    // right.
    GraphicsState& state = State();
    if (!state.quad) {
        state.quad = std::make_unique<Mesh>("Blit Quad");
        state.quad->SetVertices({{-1, -1, 0}, {-1, 1, 0}, {1, 1, 0}, {1, -1, 0}});
        state.quad->SetUv({{0, 0}, {0, 1}, {1, 1}, {1, 0}});
        state.quad->SetTriangles({0, 1, 2, 2, 3, 0});
    }
    return *state.quad;
}

Material* CopyMaterial() {
    GraphicsState& state = State();
    if (!state.copyMaterial) state.copyMaterial = std::make_unique<Material>(Shader::Find("Hidden/BlitCopy"));
    return state.copyMaterial.get();
}

// A null target means the screen, whose size is the device's own.
void TargetSize(RenderTexture* target, int& width, int& height) {
    RenderBackend& backend = Graphics::Backend();
    width = target ? target->Width() : backend.Width();
    height = target ? target->Height() : backend.Height();
}

} // namespace

RenderBackend& Graphics::Backend() {
    GraphicsState& state = State();
    if (!state.backend) state.backend = RenderBackend::CreateNull();
    return *state.backend;
}

void Graphics::SetBackend(std::unique_ptr<RenderBackend> backend) {
    GraphicsState& state = State();
    // Materials and meshes of the facade hold no device objects of their own; the old device
    // frees everything it made when it goes.
    state.backend.reset();
    state.backend = backend ? std::move(backend) : RenderBackend::CreateNull();
    // A screenshot queued for the old device is dropped, not taken from the new one.
    state.pendingScreenshot.clear();
    if (state.backend->DrawsPixels()) Screen::SetSize(state.backend->Width(), state.backend->Height());
}

Window* Graphics::GetWindow() { return Backend().GetWindow(); }

void Graphics::Attach(Runtime& runtime) {
    GraphicsState& state = State();
    // Without this check, each camera or canvas that calls Attach would go through the
    // subscriptions again.
    if (state.attached == &runtime) return;
    state.attached = &runtime;
    runtime.RenderFrame() += Event<>::DelegateType::Keyed(&state, [] { Graphics::RenderFrame(); });
    // Forgetting the runtime on quit lets a later Attach subscribe afresh, even if a new runtime
    // has the same address.
    runtime.ApplicationQuitting() += Event<>::DelegateType::Keyed(&state, [] { State().attached = nullptr; });
}

void Graphics::RenderFrame() {
    GraphicsState& state = State();
    RenderBackend& backend = Backend();
    // Counts start again here and not at the end of the frame, so Stats() stays readable between
    // frames and later RenderCamera calls add to it.
    state.stats = FrameStats{};
    backend.BeginFrame();

    // Preparation comes before any camera draws, so that every camera of the frame sees the
    // prepared geometry.
    for (Renderer* renderer : Renderer::Preparing())
        if (renderer->IsDrawable()) renderer->PrepareFrame();
    for (Canvas* canvas : Canvas::All()) canvas->PrepareFrame();

    state.cameras.clear();
    for (Camera* camera : Camera::Registry())
        if (camera->IsActiveAndEnabled()) state.cameras.push_back(camera);
    // Equal depths keep the order the cameras were made in (std::sort: a stable sort would
    // allocate every frame).
    std::sort(state.cameras.begin(), state.cameras.end(), [](const Camera* a, const Camera* b) {
        if (a->Depth() != b->Depth()) return a->Depth() < b->Depth();
        // The id breaks ties: two cameras at depth 0 with ids 7 and 12 draw in that order every
        // frame, whereas std::sort alone promises no order for equals.
        return a->GetInstanceID() < b->GetInstanceID();
    });
    // With no camera, nothing else would clear the screen, and overlays would be drawn over old
    // contents.
    if (state.cameras.empty()) {
        backend.SetRenderTarget(nullptr);
        backend.SetViewport(0, 0, backend.Width(), backend.Height());
        backend.Clear(true, true, Color::Black());
    }
    for (Camera* camera : state.cameras) state.pipeline.RenderCamera(*camera, backend, state.stats);
    state.pipeline.RenderOverlays(backend, state.stats);

    // Must come after the overlays, so that they are in the picture, and before EndFrame, which
    // shows the frame. The path is taken out first, so one request writes one file.
    if (!state.pendingScreenshot.empty()) {
        std::string path = std::move(state.pendingScreenshot);
        state.pendingScreenshot.clear();
        backend.SetRenderTarget(nullptr);
        WriteScreenshot(backend, path);
    }
    backend.EndFrame();
    // Temporaries go first, so that the device's collection can already find the ones released
    // here gone.
    RenderTexture::CollectTemporaries();
    backend.CollectGarbage();
}

// Draws at once, outside the frame loop: it neither begins nor ends a frame, and it adds to the
// existing counts.
void Graphics::RenderCamera(Camera& camera) {
    GraphicsState& state = State();
    for (Canvas* canvas : Canvas::All()) canvas->PrepareFrame();
    state.pipeline.RenderCamera(camera, Backend(), state.stats);
}

bool Graphics::DrawMeshNow(const Mesh& mesh, const Material& material, const Matrix4x4& matrix, int subMeshIndex) {
    if (subMeshIndex != 0) return false;
    // The null last argument means no texture override; the material's own textures are used.
    return Backend().Draw(mesh, material, matrix, nullptr);
}

void Graphics::Blit(Object* source, RenderTexture* destination, Material* material) {
    RenderBackend& backend = Backend();
    Material* pass = material ? material : CopyMaterial();
    // The source is set on the material itself, so a caller's material still has it as main
    // texture afterwards.
    if (source) pass->SetMainTexture(source);
    int width, height;
    TargetSize(destination, width, height);
    backend.SetRenderTarget(destination);
    backend.SetViewport(0, 0, width, height);
    backend.SetViewProjection(Matrix4x4::Identity(), Matrix4x4::Identity(), Vector3());
    backend.Draw(FullScreenQuad(), *pass, Matrix4x4::Identity(), nullptr);
    // The facade's own material must not keep the source alive.
    if (!material && source) pass->SetMainTexture(nullptr);
    RenderTexture::SetActive(destination);
}

// The viewport confines the full quad to the block, which leaves the rest of the target alone. The
// source goes in as the draw's texture override, so the shared copy material never refers to it.
void Graphics::CopyInto(Object* source, RenderTexture* destination, const Rect& pixels) {
    RenderBackend& backend = Backend();
    Material* pass = CopyMaterial();
    backend.SetRenderTarget(destination);
    // Edges are rounded to the nearest pixel, and a size is at least 1: a width of 0.3 rounds to 0
    // but still covers one pixel.
    backend.SetViewport(static_cast<int>(std::lround(pixels.x)), static_cast<int>(std::lround(pixels.y)),
                        std::max(1, static_cast<int>(std::lround(pixels.width))), std::max(1, static_cast<int>(std::lround(pixels.height))));
    backend.SetViewProjection(Matrix4x4::Identity(), Matrix4x4::Identity(), Vector3());
    backend.Draw(FullScreenQuad(), *pass, Matrix4x4::Identity(), source);
    RenderTexture::SetActive(destination);
}

// Clips the block in two steps: negative starts are moved to 0 on both sides together, then the
// far edges are cut. For x = -10 and width 50, with destX 0, a target 100 wide and a texture 64
// wide, x0 becomes 0 and destX 10; x1 is min(40, 100, 54) = 40, so 40 columns are read and the
// warning is logged.
bool Graphics::ReadPixels(Texture2D& destination, const Rect& source, int destX, int destY) {
    GraphicsState& state = State();
    RenderBackend& backend = Backend();
    RenderTexture* target = RenderTexture::Active();
    int targetWidth, targetHeight;
    TargetSize(target, targetWidth, targetHeight);

    int x0 = static_cast<int>(std::floor(source.XMin())), y0 = static_cast<int>(std::floor(source.YMin()));
    int x1 = static_cast<int>(std::floor(source.XMax())), y1 = static_cast<int>(std::floor(source.YMax()));
    // Keep the part inside both the target and the texture.
    int shiftX = std::max(0, -x0), shiftY = std::max(0, -y0);
    x0 += shiftX, y0 += shiftY, destX += shiftX, destY += shiftY;
    // The same shift for a negative destination: the source start moves along, so each pixel still
    // lands where it would have without clipping.
    shiftX = std::max(0, -destX), shiftY = std::max(0, -destY);
    x0 += shiftX, y0 += shiftY, destX += shiftX, destY += shiftY;
    x1 = std::min({x1, targetWidth, x0 + destination.Width() - destX});
    y1 = std::min({y1, targetHeight, y0 + destination.Height() - destY});
    const int width = x1 - x0, height = y1 - y0;
    if (width <= 0 || height <= 0) {
        Debug::LogWarning("Graphics.ReadPixels: the block lies outside the render target or the texture", &destination);
        return false;
    }
    if (width < source.width || height < source.height)
        Debug::LogWarning("Graphics.ReadPixels: part of the block lies outside the render target or the texture", &destination);

    backend.SetRenderTarget(target);
    state.pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    // A failed read returns before the texture is touched.
    if (!backend.ReadPixels(x0, y0, width, height, state.pixels.data())) return false;
    // SetPixels32 takes the whole image, so the current pixels are fetched first and only the
    // block is overwritten. With destX 10, destY 2 and a texture 64 wide, row 1 starts at (2 + 1)
    // * 64 + 10 = 202.
    std::vector<Color32> all = destination.GetPixels32();
    const int textureWidth = destination.Width();
    for (int row = 0; row < height; ++row)
        std::copy_n(state.pixels.begin() + static_cast<std::ptrdiff_t>(row) * width, width,
                    all.begin() + static_cast<std::ptrdiff_t>(destY + row) * textureWidth + destX);
    destination.SetPixels32(all);
    return true;
}

bool Graphics::CaptureScreenshot(const std::string& path) {
    RenderBackend& backend = Backend();
    if (backend.GetWindow()) {
        // Only one request is kept: a second one before the next frame replaces the first. The
        // true returned here means queued, not written.
        State().pendingScreenshot = path;
        return true;
    }
    backend.SetRenderTarget(nullptr);
    return WriteScreenshot(backend, path);
}

const FrameStats& Graphics::Stats() { return State().stats; }

void Graphics::SetBatching(bool on) { State().pipeline.SetBatching(on); }

bool Graphics::Batching() { return State().pipeline.Batching(); }

} // namespace Engine
