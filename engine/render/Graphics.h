// The engine's drawing facade: owns the current device (null unless another is chosen),
// renders each frame from the runtime's render hook (every enabled camera by depth, then
// overlay canvases), and offers blits, pixel read-back and screenshots. Game code never
// talks to GL; it goes through here and the scene's renderers and cameras.
#pragma once

#include <memory>
#include <string>

#include "engine/math/Rect.h"
#include "engine/render/RenderBackend.h"

namespace Engine {

class Camera;
class Material;
class Mesh;
class Object;
class RenderTexture;
class Runtime;
class Texture2D;
class Window;

// Counts of the last rendered frame (and of Camera::Render calls since).
struct FrameStats {
    int cameras = 0;
    // Draw calls handed to the device (a merged draw counts once), and how many renderer
    // slots and graphics the device answered as drawn.
    int drawCalls = 0;
    int drawn = 0;
    // Renderers left out by a culling mask or the view's bounds.
    int culled = 0;
    // Renderer slots without a material or a shader.
    int skipped = 0;
};

// Static drawing facade.
class Graphics {
public:
    // The current device; the null device until one is set.
    static RenderBackend& Backend();
    // Makes `backend` current (null: back to the null device). The old device is destroyed.
    static void SetBackend(std::unique_ptr<RenderBackend> backend);
    // The window of a windowed device, else null.
    static Window* GetWindow();

    // Makes `runtime` render a frame after each step (its RenderFrame hook). Cameras and
    // canvases call it when enabled; calling it again for the same runtime does nothing.
    static void Attach(Runtime& runtime);

    // Renders one frame: every enabled camera by depth, overlay canvases, then presents.
    static void RenderFrame();
    // Renders one camera now into its target.
    static void RenderCamera(Camera& camera);

    // Draws `material` (null: a plain copy) over the whole of `destination` (null: the screen)
    // with `source` (a Texture2D or a RenderTexture) as its "_MainTex"; a null source leaves
    // the material's own main texture. Afterwards `destination` is the active render texture.
    static void Blit(Object* source, RenderTexture* destination, Material* material = nullptr);
    // Copies `source` (a Texture2D or a RenderTexture) over the block `pixels` (origin bottom
    // left) of `destination` (null: the screen), replacing what was there; the rest of the
    // target is left alone. Afterwards `destination` is the active render texture.
    static void CopyInto(Object* source, RenderTexture* destination, const Rect& pixels);

    // Draws sub-mesh `subMeshIndex` of `mesh` with `material` at `matrix` now, into the
    // current render target with the view and projection in force. Meshes here have one
    // sub-mesh: another index draws nothing. False when nothing was drawn.
    static bool DrawMeshNow(const Mesh& mesh, const Material& material, const Matrix4x4& matrix, int subMeshIndex = 0);

    // Reads the block `source` (pixels, origin bottom left) of the active render texture (the
    // screen when none) into `destination` at (destX, destY) through its SetPixels32; the
    // caller applies the texture as with the original engine's ReadPixels. Parts outside the
    // target or the texture are left out with a warning. False when nothing was read. A
    // window's screen holds the last frame only until it is shown: read it from a render
    // texture or an image effect there.
    static bool ReadPixels(Texture2D& destination, const Rect& source, int destX, int destY);

    // Writes the screen as a PNG file. A windowed device writes at the end of the next frame,
    // before it is shown (answers true when queued); the others write at once. False, with
    // an error line, when the file cannot be written.
    static bool CaptureScreenshot(const std::string& path);

    static const FrameStats& Stats();

    // Whether neighbouring renderers with one material and small meshes are merged into one
    // draw (on by default; off draws every renderer alone, for comparison).
    static void SetBatching(bool on);
    static bool Batching();
};

} // namespace Engine
