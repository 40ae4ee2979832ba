/*
 * Turns the live renderers and canvases into sorted draw lists for one camera and sends them to
 * the device. RenderCamera picks the target, directly or through temporary images when effects are
 * present, and DrawScene clears it, stores the eye and frustum planes, then collects, sorts and
 * draws. Sort keys refer to items by index, so only the small keys move while sorting. The lists
 * and view values are members overwritten by each camera, so one camera must be finished before
 * the next begins. RenderOverlays draws straight to the screen and lies on top only if it runs
 * after the cameras.
 */
#include "engine/render/RenderPipeline.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "engine/app/Screen.h"
#include "engine/math/Bounds.h"
#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"
#include "engine/render/Graphic.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/SortingLayer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace Engine {

namespace {

// Whether any part of the box lies on the inner side of every plane.
bool Visible(const Vector4 planes[6], const Bounds& box) {
    for (int i = 0; i < 6; ++i) {
        const Vector4& p = planes[i];
        // The box's half-size measured along the plane's normal. With plane (1, 0, 0, 1) and an x
        // extent of 1, a centre at x = -1.5 gives -0.5 + 1 = 0.5 and stays, while -2.5 gives -1.5
        // + 1 = -0.5 and is culled. Only the sign counts, so the planes need no normalizing.
        const float reach = box.extents.x * std::fabs(p.x) + box.extents.y * std::fabs(p.y) + box.extents.z * std::fabs(p.z);
        const float side = p.x * box.center.x + p.y * box.center.y + p.z * box.center.z + p.w;
        if (side + reach < 0) return false;
    }
    return true;
}

Bounds WorldBounds(const Bounds& local, const Matrix4x4& m) {
    // The box of the transformed box: centre moved, extents through the absolute matrix.
    Vector3 center = m.MultiplyPoint3x4(local.center);
    const Vector3& e = local.extents;
    // Absolute values keep the extents positive under rotation and mirroring. A quarter turn about
    // z takes extents (2, 1, 0.5) to (1, 2, 0.5).
    Vector3 extents(std::fabs(m.m00) * e.x + std::fabs(m.m01) * e.y + std::fabs(m.m02) * e.z,
                    std::fabs(m.m10) * e.x + std::fabs(m.m11) * e.y + std::fabs(m.m12) * e.z,
                    std::fabs(m.m20) * e.x + std::fabs(m.m21) * e.y + std::fabs(m.m22) * e.z);
    Bounds world;
    world.center = center;
    world.extents = extents;
    return world;
}

bool OnCullingMask(const Camera& camera, const GameObject& object) {
    const int layer = object.Layer();
    // The range test comes first because shifting a 32-bit value by 32 or more, or by a negative
    // count, is undefined.
    return layer >= 0 && layer < 32 && (static_cast<unsigned>(camera.CullingMask()) & (1u << layer)) != 0;
}

// One bit per stream the mesh has (colours as bytes and as floats apart); meshes merge into
// one draw only with meshes of the same bits.
std::uint32_t StreamBits(const Mesh& mesh) {
    // Bit 0 is set for every mesh, so the result is never 0, the value that marks an item as not
    // mergeable. A mesh with only uv and normals gives 1 + 8 + 32 = 41.
    std::uint32_t bits = 1u;
    if (!mesh.ColorsBytes().empty()) bits |= 1u << 1;
    else if (!mesh.ColorsFloat().empty()) bits |= 1u << 2;
    if (!mesh.Uv().empty()) bits |= 1u << 3;
    if (!mesh.Uv2().empty()) bits |= 1u << 4;
    if (!mesh.Normals().empty()) bits |= 1u << 5;
    if (!mesh.Tangents().empty()) bits |= 1u << 6;
    return bits;
}

// A signed value as an unsigned one of the same order.
std::uint32_t Ordered(int value) { return static_cast<std::uint32_t>(value) ^ 0x80000000u; }

// A float's bits as an unsigned value of the same order (both zeros alike).
std::uint32_t Ordered(float value) {
    // Negative zero equals 0.0f and becomes plain zero here, so the two cannot sort apart.
    const std::uint32_t bits = std::bit_cast<std::uint32_t>(value == 0.0f ? 0.0f : value);
    // Negative floats grow in bits as they fall in value, so all their bits are flipped; the
    // others only gain the top bit. -2 becomes 0x3FFFFFFF, -1 becomes 0x407FFFFF and 1 becomes
    // 0xBF800000, in rising order.
    return bits & 0x80000000u ? ~bits : bits | 0x80000000u;
}

bool DrawableMaterial(const Material* material) {
    const Shader* shader = material ? material->Shader() : nullptr;
    return shader && shader->IsSupported();
}

} // namespace

RenderPipeline::SortKey RenderPipeline::SortKey::Of(int first, int second, int third, float distance, long long tie,
                                                    std::uint32_t item) {
    SortKey key;
    // The first value fills the high half, so the second decides only between equal firsts.
    key.order = static_cast<std::uint64_t>(Ordered(first)) << 32 | Ordered(second);
    key.depth = static_cast<std::uint64_t>(Ordered(third)) << 32 | Ordered(distance);
    // Flipping the top bit makes negative ties sort below positive ones when compared as unsigned.
    key.tie = static_cast<std::uint64_t>(tie) ^ (1ull << 63);
    key.item = item;
    return key;
}

void RenderPipeline::RenderCamera(Camera& camera, RenderBackend& backend, FrameStats& stats) {
    stats.cameras++;
    _effects.clear();
    if (GameObject* owner = camera.GetGameObject())
        for (Component* component : owner->Components())
            if (auto* effect = dynamic_cast<CameraImageEffect*>(component))
                if (auto* behaviour = dynamic_cast<Behaviour*>(component); !behaviour || behaviour->IsActiveAndEnabled())
                    _effects.push_back(effect);

    RenderTexture* target = camera.TargetTexture();
    const Rect pixels = camera.PixelRect();
    const int x = static_cast<int>(std::lround(pixels.x)), y = static_cast<int>(std::lround(pixels.y));
    const int width = std::max(1, static_cast<int>(std::lround(pixels.width)));
    const int height = std::max(1, static_cast<int>(std::lround(pixels.height)));
    // Tests the unrounded size, so an empty rectangle draws nothing although the sizes above are
    // raised to 1, while a sliver 0.3 pixels wide still gets one pixel. The camera has been
    // counted by then.
    if (pixels.width <= 0 || pixels.height <= 0) return;

    if (_effects.empty()) {
        backend.SetRenderTarget(target);
        backend.SetViewport(x, y, width, height);
        DrawScene(camera, backend, stats);
        return;
    }

    // The scene goes into a temporary image that the effects hand along to the target. A
    // camera that clears no colour draws over what the cameras before it left in its
    // rectangle, so that image is carried into the temporary one first (and an effect works
    // on the whole stack below it, as it sees it).
    RenderTexture* source = RenderTexture::GetTemporary(width, height, 24);
    const CameraClearFlags clear = camera.ClearFlags();
    if (clear == CameraClearFlags::Depth || clear == CameraClearFlags::Nothing)
        backend.CopyPixels(target, x, y, source, 0, 0, width, height);
    backend.SetRenderTarget(source);
    backend.SetViewport(0, 0, width, height);
    // The temporary's depth belongs to whoever used it last.
    if (clear == CameraClearFlags::Nothing) backend.Clear(false, true, Color());
    DrawScene(camera, backend, stats);
    // An effect writes a whole target; when the camera covers only part of its target, the
    // last effect writes a temporary image that is then put into the camera's rectangle.
    const int targetWidth = target ? target->Width() : backend.Width();
    const int targetHeight = target ? target->Height() : backend.Height();
    // A camera on the right half of an 800 x 600 target has x = 400 and width = 400, so it is not
    // whole, and even its last effect writes a temporary image.
    const bool whole = x == 0 && y == 0 && width == targetWidth && height == targetHeight;
    // The effect list may change while effects run; walk a count taken now.
    const std::size_t count = _effects.size();
    for (std::size_t i = 0; i < count; ++i) {
        RenderTexture* destination = i + 1 == count && whole ? target : RenderTexture::GetTemporary(width, height, 0);
        _effects[i]->OnRenderImage(source, destination);
        // Released only once the effect has read it. After the loop, source is the last
        // destination: the camera's own target when whole, which must not be released as a
        // temporary, or else a temporary still to be copied and released below.
        RenderTexture::ReleaseTemporary(source);
        source = destination;
    }
    if (!whole) {
        Graphics::CopyInto(source, target, Rect(static_cast<float>(x), static_cast<float>(y), static_cast<float>(width),
                                                static_cast<float>(height)));
        RenderTexture::ReleaseTemporary(source);
    }
}

// Expects the render target and viewport to be set already, since the clear and all draws go to
// whatever is current.
void RenderPipeline::DrawScene(Camera& camera, RenderBackend& backend, FrameStats& stats) {
    switch (camera.ClearFlags()) {
    case CameraClearFlags::Skybox:
    case CameraClearFlags::SolidColor: backend.Clear(true, true, camera.BackgroundColor()); break;
    case CameraClearFlags::Depth: backend.Clear(false, true, Color()); break;
    case CameraClearFlags::Nothing: break;
    }
    Transform* eye = camera.GetTransform();
    _eye = eye->Position();
    _forward = eye->Forward();
    _orthographic = camera.Orthographic();
    const Matrix4x4 view = camera.WorldToCameraMatrix();
    const Matrix4x4 projection = camera.ProjectionMatrix();
    backend.SetViewProjection(view, projection, _eye);

    const Matrix4x4 clip = projection * view;
    const Vector4 r0 = clip.GetRow(0), r1 = clip.GetRow(1), r2 = clip.GetRow(2), r3 = clip.GetRow(3);
    // A point is in view when -w <= x, y, z <= w in clip space, so each sum or difference of rows
    // is one side of the view, positive inside. They are taken from projection * view and
    // therefore test world-space boxes. Collect reads them, so they must be set before it runs.
    _planes[0] = r3 + r0;
    _planes[1] = r3 - r0;
    _planes[2] = r3 + r1;
    _planes[3] = r3 - r1;
    _planes[4] = r3 + r2;
    _planes[5] = r3 - r2;

    Collect(camera, stats);
    auto before = [](const SortKey& a, const SortKey& b) {
        // The item index is not compared; the tie, built from instance id and slot, keeps equal
        // entries from swapping places between frames.
        if (a.order != b.order) return a.order < b.order;
        if (a.depth != b.depth) return a.depth < b.depth;
        return a.tie < b.tie;
    };
    // A scene that stands still is often listed in its order already.
    if (!std::is_sorted(_opaque.begin(), _opaque.end(), before)) std::sort(_opaque.begin(), _opaque.end(), before);
    if (!std::is_sorted(_transparent.begin(), _transparent.end(), before))
        std::sort(_transparent.begin(), _transparent.end(), before);
    // Opaque items go first so that transparent ones blend over a finished picture.
    DrawItems(_opaque, backend, stats);
    DrawItems(_transparent, backend, stats);
}

void RenderPipeline::Collect(Camera& camera, FrameStats& stats) {
    _items.clear();
    _opaque.clear();
    _transparent.clear();
    const std::span<const int> layers = SortingLayer::LayerValues();
    for (Renderer* renderer : Renderer::All()) {
        if (!renderer->IsDrawable()) continue;
        if (!OnCullingMask(camera, *renderer->GetGameObject())) {
            stats.culled++;
            continue;
        }
        Item item;
        // Also fills in the matrix, which the bounds below depend on.
        item.mesh = renderer->MeshForCamera(camera, item.objectToWorld);
        if (!item.mesh || item.mesh->Triangles().empty()) continue;
        item.vertices = item.mesh->VertexCount();
        const Bounds bounds = WorldBounds(item.mesh->Bounds(), item.objectToWorld);
        if (!Visible(_planes, bounds)) {
            stats.culled++;
            continue;
        }
        const Vector3 offset = bounds.center - _eye;
        // Squared distance orders as distance does and spares a square root. An orthographic view
        // has no single eye point to measure from, so depth along the view direction is used
        // instead. Canvases in world space use the same measure, so they sort among the renderers.
        const float distance = _orthographic ? Vector3::Dot(offset, _forward) : offset.SqrMagnitude();
        const int layer = SortingLayer::LayerValue(layers, renderer->SortingLayerID());
        const int order = renderer->SortingOrder();
        item.texture = renderer->MainTextureOverride();
        // Worked out once per renderer because every slot shares the mesh; 0 keeps large meshes,
        // and everything while batching is off, out of merged draws.
        const std::uint32_t streams = _batching && item.vertices <= kBatchMeshVertices ? StreamBits(*item.mesh) : 0;
        const auto& materials = renderer->SharedMaterials();
        for (std::size_t slot = 0; slot < materials.size(); ++slot) {
            const Material* material = materials[slot].Get();
            if (!DrawableMaterial(material)) {
                stats.skipped++;
                continue;
            }
            item.material = material;
            item.streams = material->Shader()->RenderState().batching ? streams : 0;
            const int queue = material->RenderQueue();
            // Leaves room for 64 slots per renderer: id 7, slot 2 gives 450, and id 8 starts at
            // 512.
            const long long tie = static_cast<long long>(renderer->GetInstanceID()) * 64 + static_cast<long long>(slot);
            // Taken before the push, so it is the index this item is about to get. An index stays
            // valid when the vector grows, where a pointer would not.
            const auto at = static_cast<std::uint32_t>(_items.size());
            if (queue <= RenderQueue::GeometryLast) _opaque.push_back(SortKey::Of(queue, 0, 0, distance, tie, at));
            else _transparent.push_back(SortKey::Of(layer, order, queue, -distance, tie, at));
            _items.push_back(item);
        }
        // With no materials the slot loop never ran, so the renderer is counted as skipped once
        // here.
        if (materials.empty()) stats.skipped++;
    }
    for (Canvas* canvas : Canvas::All()) {
        // Only root canvases are listed. They are tested against the culling mask but not against
        // the view's planes.
        if (!canvas->IsActiveAndEnabled() || !canvas->IsRootCanvas()) continue;
        if (!OnCullingMask(camera, *canvas->GetGameObject())) continue;
        if (canvas->RenderMode() == RenderMode::ScreenSpaceCamera && canvas->ActiveCamera() == &camera) {
            AddCanvas(*canvas, canvas->PlaneDistance());
        } else if (canvas->RenderMode() == RenderMode::WorldSpace) {
            const Vector3 offset = canvas->GetTransform()->Position() - _eye;
            AddCanvas(*canvas, _orthographic ? Vector3::Dot(offset, _forward) : offset.SqrMagnitude());
        }
    }
}

void RenderPipeline::AddCanvas(Canvas& canvas, float distance) {
    Item item;
    // Mesh and material stay null and streams stays 0, so DrawItems takes the canvas branch and no
    // merged run can reach across it.
    item.canvas = &canvas;
    _transparent.push_back(SortKey::Of(SortingLayer::GetLayerValueFromID(canvas.SortingLayerID()), canvas.SortingOrder(),
                                       RenderQueue::Transparent, -distance, static_cast<long long>(canvas.GetInstanceID()) * 64,
                                       static_cast<std::uint32_t>(_items.size())));
    _items.push_back(item);
}

void RenderPipeline::DrawItems(const std::vector<SortKey>& keys, RenderBackend& backend, FrameStats& stats) {
    const std::size_t count = keys.size();
    for (std::size_t i = 0; i < count;) {
        const Item& item = _items[keys[i].item];
        if (item.canvas) {
            DrawCanvas(*item.canvas, backend, stats);
            ++i;
            continue;
        }
        // The run of neighbours that can share this item's draw.
        std::size_t end = i + 1;
        // Only direct neighbours in sorted order are merged, so merging never changes what is
        // drawn over what. The run ends at the first item that differs or would take the total
        // past kBatchVertices.
        if (item.streams) {
            int vertices = item.vertices;
            for (; end < count; ++end) {
                const Item& next = _items[keys[end].item];
                if (next.streams != item.streams || next.material != item.material || next.texture != item.texture ||
                    vertices + next.vertices > kBatchVertices)
                    break;
                vertices += next.vertices;
            }
        }
        // A merged run counts as one draw call but adds all its parts to drawn: three merged
        // meshes give 1 and 3.
        stats.drawCalls++;
        if (end - i == 1) {
            if (backend.Draw(*item.mesh, *item.material, item.objectToWorld, item.texture)) stats.drawn++;
        } else {
            _parts.clear();
            for (std::size_t k = i; k < end; ++k) {
                const Item& part = _items[keys[k].item];
                // Points into _items, so that list must not grow until DrawBatch returns.
                _parts.push_back(BatchPart{part.mesh, &part.objectToWorld});
            }
            if (backend.DrawBatch(_parts, *item.material, item.texture)) stats.drawn += static_cast<int>(end - i);
        }
        i = end;
    }
}

// Draws the graphics in the order the canvas lists them, one call each, without sorting or
// merging. A graphic with no mesh is passed over uncounted, while one without a usable shader
// counts as skipped.
void RenderPipeline::DrawCanvas(Canvas& canvas, RenderBackend& backend, FrameStats& stats) {
    for (Graphic* graphic : canvas.Graphics()) {
        const Mesh* mesh = graphic->MeshForDraw();
        const Material* material = graphic->Material();
        if (!mesh) continue;
        if (!DrawableMaterial(material)) {
            stats.skipped++;
            continue;
        }
        stats.drawCalls++;
        if (backend.Draw(*mesh, *material, graphic->GetTransform()->LocalToWorldMatrix(), graphic->MainTexture())) stats.drawn++;
    }
}

void RenderPipeline::RenderOverlays(RenderBackend& backend, FrameStats& stats) {
    _overlays.clear();
    for (Canvas* canvas : Canvas::All()) {
        if (!canvas->IsActiveAndEnabled() || !canvas->IsRootCanvas()) continue;
        // A screen-space-camera canvas with a camera is left to Collect, so it is not drawn twice.
        const bool overlay = canvas->RenderMode() == RenderMode::ScreenSpaceOverlay ||
                             (canvas->RenderMode() == RenderMode::ScreenSpaceCamera && !canvas->ActiveCamera());
        if (overlay) _overlays.push_back(canvas);
    }
    // Returns before touching the device, so the current target and its depth stay as they were.
    if (_overlays.empty()) return;
    std::sort(_overlays.begin(), _overlays.end(), [](const Canvas* a, const Canvas* b) {
        if (a->SortingOrder() != b->SortingOrder()) return a->SortingOrder() < b->SortingOrder();
        // Instance ids settle equal sorting orders, since std::sort alone may place equal elements
        // either way round.
        return a->GetInstanceID() < b->GetInstanceID();
    });
    const int width = Screen::Width(), height = Screen::Height();
    backend.SetRenderTarget(nullptr);
    backend.SetViewport(0, 0, width, height);
    // Overlays lie over everything the cameras drew, whatever its depth.
    backend.Clear(false, true, Color());
    // With the identity view, one world unit is one pixel: on a screen 540 wide, x = 0 falls on
    // the left edge and x = 270 in the middle.
    backend.SetViewProjection(Matrix4x4::Identity(),
                              Matrix4x4::Ortho(0, static_cast<float>(width), 0, static_cast<float>(height), -1000, 1000),
                              Vector3());
    for (Canvas* canvas : _overlays) DrawCanvas(*canvas, backend, stats);
}

} // namespace Engine
