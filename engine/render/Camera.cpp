/*
 * Derives a camera's matrices from its transform and lens settings, converts points between world,
 * viewport and screen space, and tracks the live cameras. Conversions meet in viewport space,
 * where 0 to 1 spans PixelRect and z is the distance in front of the camera; screen points and
 * rays are built on top of that. Matrices and rectangles are computed anew on each call, so they
 * follow changes to the transform, target or screen.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/app/Screen.h"
#include "engine/math/Mathf.h"
#include "engine/render/Graphics.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/ServiceState.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace Engine {

namespace {
// The live cameras, in creation order.
struct CameraList_ {
    // Not owning: the constructor adds a camera and the destructor takes it out. Disabled cameras
    // stay in the list.
    std::vector<Camera*> cameras;
};
std::vector<Camera*>& CameraList() { return ServiceState<CameraList_>().cameras; }
} // namespace

Camera::Camera() { CameraList().push_back(this); }

Camera::~Camera() {
    auto& cameras = CameraList();
    // Keeps the order of the remaining cameras, which decides what Main answers.
    cameras.erase(std::remove(cameras.begin(), cameras.end(), this), cameras.end());
}

// The list itself, not a copy: making or destroying a camera while looping over it invalidates the
// iterators.
const std::vector<Camera*>& Camera::Registry() { return CameraList(); }

void Camera::OnEnable() {
    if (Runtime* runtime = Runtime::Instance()) Graphics::Attach(*runtime);
}

void Camera::TargetSize(float& width, float& height) const {
    if (RenderTexture* target = _target.Get()) {
        width = static_cast<float>(target->Width());
        height = static_cast<float>(target->Height());
    } else {
        width = static_cast<float>(Screen::Width());
        height = static_cast<float>(Screen::Height());
    }
}

Rect Camera::PixelRect() const {
    float width, height;
    TargetSize(width, height);
    // The edges are clamped, not the size, so a rectangle hanging over the border is cut off: x
    // -0.5 with width 1 on an 800 pixel target gives pixels 0 to 400. One wholly outside gets zero
    // size.
    float x0 = Mathf::Clamp01(_rect.XMin()), x1 = Mathf::Clamp01(_rect.XMax());
    float y0 = Mathf::Clamp01(_rect.YMin()), y1 = Mathf::Clamp01(_rect.YMax());
    return Engine::Rect(x0 * width, y0 * height, (x1 - x0) * width, (y1 - y0) * height);
}

// Rounds the width alone, halves upward: half of 801 pixels is 400.5 and answers 401, so two
// side-by-side halves can add up to one more than the target.
int Camera::PixelWidth() const { return static_cast<int>(std::lround(PixelRect().width)); }

int Camera::PixelHeight() const { return static_cast<int>(std::lround(PixelRect().height)); }

float Camera::Aspect() const {
    // A positive _aspect overrides the shape of the pixel rectangle.
    if (_aspect > 0) return _aspect;
    Engine::Rect pixels = PixelRect();
    // The fallback of 1 avoids dividing by zero when the rectangle has no height.
    return pixels.height > 0 ? pixels.width / pixels.height : 1.0f;
}

Matrix4x4 Camera::CameraToWorldMatrix() const {
    Transform* transform = GetTransform();
    // Scale is fixed at one, so scaling the object does not stretch the view.
    Matrix4x4 placement = transform ? Matrix4x4::TRS(transform->Position(), transform->Rotation(), Vector3::One())
                                    : Matrix4x4::Identity();
    // The camera space of GL looks down -z while the camera's forward is +z.
    return placement * Matrix4x4::Scale(Vector3(1, 1, -1));
}

Matrix4x4 Camera::WorldToCameraMatrix() const { return CameraToWorldMatrix().Inverse(); }

Matrix4x4 Camera::ProjectionMatrix() const {
    const float aspect = Aspect();
    if (_orthographic) {
        // _orthographicSize is half the visible height: 5 with an aspect of 2 shows 20 by 10
        // units.
        const float h = _orthographicSize, w = _orthographicSize * aspect;
        return Matrix4x4::Ortho(-w, w, -h, h, _near, _far);
    }
    return Matrix4x4::Perspective(_fieldOfView, aspect, _near, _far);
}

Vector3 Camera::WorldToViewportPoint(const Vector3& position) const {
    Vector3 view = WorldToCameraMatrix().MultiplyPoint3x4(position);
    Vector4 clip = ProjectionMatrix() * Vector4(view, 1.0f);
    // Keeps the division finite for a point level with the eye. A negative w is kept, so callers
    // tell points behind the camera by the negative z of the result.
    float w = std::fabs(clip.w) > 1e-12f ? clip.w : 1e-12f;
    return {(clip.x / w + 1.0f) * 0.5f, (clip.y / w + 1.0f) * 0.5f, -view.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& position) const {
    return ViewportToScreenPoint(WorldToViewportPoint(position));
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& position) const {
    // Rebuild the camera-space point at distance z in front of the camera.
    const float ndcX = position.x * 2.0f - 1.0f, ndcY = position.y * 2.0f - 1.0f, depth = position.z;
    // The formulas below undo ProjectionMatrix by hand, so a change to the projection must be made
    // in both places.
    const float aspect = Aspect();
    Vector3 view;
    if (_orthographic) {
        view = Vector3(ndcX * _orthographicSize * aspect, ndcY * _orthographicSize, -depth);
    } else {
        // With a 90 degree field of view tanHalf is 1; at aspect 2 and depth 10, viewport (1, 0.5)
        // becomes (20, 0, -10) in camera space. At depth 0 every point lands on the eye.
        const float tanHalf = std::tan(_fieldOfView * Mathf::Deg2Rad * 0.5f);
        view = Vector3(ndcX * depth * tanHalf * aspect, ndcY * depth * tanHalf, -depth);
    }
    return CameraToWorldMatrix().MultiplyPoint3x4(view);
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& position) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(position));
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& position) const {
    Engine::Rect pixels = PixelRect();
    // An empty rectangle divides by 1, so the result stays finite. With x 400 and width 400,
    // screen x 600 gives 0.5.
    float w = pixels.width > 0 ? pixels.width : 1.0f, h = pixels.height > 0 ? pixels.height : 1.0f;
    return {(position.x - pixels.x) / w, (position.y - pixels.y) / h, position.z};
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& position) const {
    Engine::Rect pixels = PixelRect();
    return {position.x * pixels.width + pixels.x, position.y * pixels.height + pixels.y, position.z};
}

Ray Camera::ViewportPointToRay(const Vector3& position) const {
    // Rays start on the near plane, not at the eye.
    Vector3 onNear = ViewportToWorldPoint(Vector3(position.x, position.y, _near));
    Transform* transform = GetTransform();
    Vector3 forward = transform ? transform->Forward() : Vector3::Forward();
    // Orthographic rays are parallel; only their origins differ.
    if (_orthographic) return Ray(onNear, forward);
    Vector3 eye = transform ? transform->Position() : Vector3();
    Vector3 direction = onNear - eye;
    // With a near distance of 0 the start is the eye itself and gives no direction, so forward
    // stands in.
    return Ray(onNear, direction.SqrMagnitude() > 0 ? direction : forward);
}

Ray Camera::ScreenPointToRay(const Vector3& position) const { return ViewportPointToRay(ScreenToViewportPoint(position)); }

void Camera::Render() { Graphics::RenderCamera(*this); }

Camera* Camera::Main() {
    // Of several enabled cameras with the tag, the one created first wins. The search runs on
    // every call.
    for (Camera* camera : CameraList())
        if (camera->IsActiveAndEnabled() && camera->GetGameObject()->CompareTag("MainCamera")) return camera;
    return nullptr;
}

std::vector<Camera*> Camera::AllCameras() {
    // A separate list, so cameras may be made or destroyed while the caller loops over it, though
    // its pointers do not keep a camera alive.
    std::vector<Camera*> cameras;
    for (Camera* camera : CameraList())
        if (camera->IsActiveAndEnabled()) cameras.push_back(camera);
    return cameras;
}

int Camera::AllCamerasCount() {
    int count = 0;
    for (Camera* camera : CameraList())
        if (camera->IsActiveAndEnabled()) ++count;
    return count;
}

} // namespace Engine
