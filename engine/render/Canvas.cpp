/*
 * PrepareFrame places a root canvas and rebuilds its flat list of elements to draw. Overlay mode
 * works in screen pixels, camera mode fits the rect to the view at the plane distance, and world
 * mode leaves the transform alone. Both placing paths run the CanvasScaler first, because the
 * scale factor it stores decides the rect's size and scale. The constructor and destructor keep
 * the list behind All() in step with the live canvases.
 */
#include "engine/render/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/app/Screen.h"
#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/render/CanvasScaler.h"
#include "engine/render/Graphic.h"
#include "engine/render/Graphics.h"
#include "engine/render/SortingLayer.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/ServiceState.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"

namespace Engine {

namespace {
// The live canvases, in creation order.
struct CanvasList_ {
    std::vector<Canvas*> canvases;
};
std::vector<Canvas*>& CanvasList() { return ServiceState<CanvasList_>().canvases; }
} // namespace

Canvas::Canvas() { CanvasList().push_back(this); }

Canvas::~Canvas() {
    auto& canvases = CanvasList();
    canvases.erase(std::remove(canvases.begin(), canvases.end(), this), canvases.end());
}

const std::vector<Canvas*>& Canvas::All() { return CanvasList(); }

void Canvas::OnEnable() {
    if (Runtime* runtime = Runtime::Instance()) Graphics::Attach(*runtime);
}

Camera* Canvas::WorldCamera() const { return _camera.Get(); }

void Canvas::SetWorldCamera(Camera* camera) { _camera.Reset(camera); }

std::string Canvas::SortingLayerName() const { return SortingLayer::IDToName(_sortingLayerId); }

void Canvas::SetSortingLayerName(const std::string& name) {
    int id = SortingLayer::NameToID(name);
    if (id < 0) {
        Debug::LogWarning("Canvas: sorting layer \"" + name + "\" does not exist", this);
        return;
    }
    _sortingLayerId = id;
}

bool Canvas::IsRootCanvas() const {
    Transform* parent = GetTransform() ? GetTransform()->Parent() : nullptr;
    // The search starts at the parent, so this canvas does not find itself.
    return !parent || !parent->GetGameObject()->GetComponentInParent<Canvas>(true);
}

Camera* Canvas::ActiveCamera() const {
    if (_renderMode != Engine::RenderMode::ScreenSpaceCamera) return nullptr;
    Camera* camera = _camera.Get();
    // A disabled camera counts as none, and PrepareFrame then places the canvas as an overlay.
    return camera && camera->IsActiveAndEnabled() ? camera : nullptr;
}

void Canvas::PrepareFrame() {
    // Cleared before the early return, so a disabled or nested canvas ends with an empty list; a
    // nested one has its elements gathered by its root's Collect.
    _graphics.clear();
    if (!IsActiveAndEnabled() || !IsRootCanvas()) return;
    auto* rect = dynamic_cast<RectTransform*>(GetTransform());
    if (_renderMode != Engine::RenderMode::WorldSpace) {
        if (!rect) {
            if (!_warnedNoRect) Debug::LogWarning("Canvas needs a RectTransform on its object to be laid out", this);
            _warnedNoRect = true;
        } else if (Camera* camera = ActiveCamera()) {
            PlaceBeforeCamera(*camera);
        } else {
            PlaceOnScreen(static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height()));
        }
    }
    Collect(*GetTransform());
}

void Canvas::PlaceOnScreen(float width, float height) {
    if (auto* scaler = GetComponent<CanvasScaler>(); scaler && scaler->Enabled()) scaler->Apply(*this, width, height);
    auto* rect = static_cast<RectTransform*>(GetTransform());
    rect->SetPivot(Vector2(0.5f, 0.5f));
    // On a 1600 by 1200 screen with a scale factor of 2 the rect is 800 by 600 units; the local
    // scale of 2 brings it back to 1600 by 1200 pixels, centred at (800, 600).
    rect->SetSizeDelta(Vector2(width / _scaleFactor, height / _scaleFactor));
    rect->SetPositionAndRotation(Vector3(width * 0.5f, height * 0.5f, 0.0f), Quaternion::Identity());
    rect->SetLocalScale(Vector3(_scaleFactor, _scaleFactor, _scaleFactor));
}

void Canvas::PlaceBeforeCamera(Camera& camera) {
    // At least 1 pixel, since the height is a divisor below.
    const float width = static_cast<float>(std::max(1, camera.PixelWidth()));
    const float height = static_cast<float>(std::max(1, camera.PixelHeight()));
    if (auto* scaler = GetComponent<CanvasScaler>(); scaler && scaler->Enabled()) scaler->Apply(*this, width, height);
    auto* rect = static_cast<RectTransform*>(GetTransform());
    Transform* eye = camera.GetTransform();
    // The canvas's height in world units equals the view's height at the plane distance.
    const float viewHeight = camera.Orthographic()
                                 ? camera.OrthographicSize() * 2.0f
                                 : 2.0f * _planeDistance * std::tan(camera.FieldOfView() * Mathf::Deg2Rad * 0.5f);
    // World units per canvas unit. With an orthographic size of 5, a view 1000 pixels high and a
    // scale factor of 2 this is 10 * 2 / 1000 = 0.02, so the rect, 500 units high, spans the full
    // 10 world units.
    const float scale = viewHeight * _scaleFactor / height;
    rect->SetPivot(Vector2(0.5f, 0.5f));
    rect->SetSizeDelta(Vector2(width / _scaleFactor, height / _scaleFactor));
    rect->SetPositionAndRotation(eye->Position() + eye->Forward() * _planeDistance, eye->Rotation());
    rect->SetLocalScale(Vector3(scale, scale, scale));
}

// Lists a parent before its children and siblings in order, which gives the drawing order; an
// inactive object leaves out its whole subtree.
void Canvas::Collect(Transform& transform) {
    GameObject* owner = transform.GetGameObject();
    if (!owner->ActiveInHierarchy()) return;
    for (Component* component : owner->Components())
        if (auto* graphic = dynamic_cast<Graphic*>(component); graphic && graphic->IsActiveAndEnabled())
            _graphics.push_back(graphic);
    for (Transform* child : transform.Children()) Collect(*child);
}

} // namespace Engine
