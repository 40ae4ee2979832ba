// Cameras: orthographic or perspective views of the scene, drawn in order of Depth into the
// screen or a render texture, with their clear, culling mask and viewport; and the
// conversions between world, viewport and screen points that touch input relies on.
#pragma once

#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector3.h"
#include "engine/render/Ray.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Component.h"

namespace Engine {

// What a camera clears before it draws; the numbers are the original engine's.
enum class CameraClearFlags { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };

// A behaviour on a camera's object that reworks the camera's finished image: it must draw
// `source` into `destination` (null: the camera's own target), usually with Graphics::Blit.
class CameraImageEffect {
public:
    virtual ~CameraImageEffect() = default;
    virtual void OnRenderImage(RenderTexture* source, RenderTexture* destination) = 0;
};

// A view of the scene.
class Camera : public Behaviour {
public:
    Camera();
    ~Camera() override;

    // --- projection ---
    bool Orthographic() const { return _orthographic; }
    void SetOrthographic(bool orthographic) { _orthographic = orthographic; }
    // Half the view's height in world units.
    float OrthographicSize() const { return _orthographicSize; }
    void SetOrthographicSize(float size) { _orthographicSize = size; }
    // Vertical angle in degrees.
    float FieldOfView() const { return _fieldOfView; }
    void SetFieldOfView(float degrees) { _fieldOfView = degrees; }
    float NearClipPlane() const { return _near; }
    void SetNearClipPlane(float distance) { _near = distance; }
    float FarClipPlane() const { return _far; }
    void SetFarClipPlane(float distance) { _far = distance; }
    // Width over height: the pixel rectangle's unless set; ResetAspect goes back to that.
    float Aspect() const;
    void SetAspect(float aspect) { _aspect = aspect; }
    void ResetAspect() { _aspect = 0; }

    // --- target and viewport ---
    // The viewport in fractions of the target (0..1).
    const Engine::Rect& Rect() const { return _rect; }
    void SetRect(const Engine::Rect& rect) { _rect = rect; }
    // The viewport in pixels of the target, clipped to it.
    Engine::Rect PixelRect() const;
    int PixelWidth() const;
    int PixelHeight() const;
    RenderTexture* TargetTexture() const { return _target.Get(); }
    void SetTargetTexture(RenderTexture* texture) { _target.Reset(texture); }

    // --- clearing, culling, order ---
    CameraClearFlags ClearFlags() const { return _clearFlags; }
    void SetClearFlags(CameraClearFlags flags) { _clearFlags = flags; }
    const Color& BackgroundColor() const { return _background; }
    void SetBackgroundColor(const Color& color) { _background = color; }
    // Layer bits: an object on layer n is drawn when bit n is set.
    int CullingMask() const { return _cullingMask; }
    void SetCullingMask(int mask) { _cullingMask = mask; }
    // Cameras draw from the lowest depth up.
    float Depth() const { return _depth; }
    void SetDepth(float depth) { _depth = depth; }

    // --- matrices ---
    // World to camera space in the GL convention (the camera looks down -z).
    Matrix4x4 WorldToCameraMatrix() const;
    Matrix4x4 CameraToWorldMatrix() const;
    Matrix4x4 ProjectionMatrix() const;

    // --- conversions; screen points are pixels from the bottom left, z is the distance in
    // world units in front of the camera ---
    Vector3 WorldToScreenPoint(const Vector3& position) const;
    Vector3 WorldToViewportPoint(const Vector3& position) const;
    Vector3 ScreenToWorldPoint(const Vector3& position) const;
    Vector3 ViewportToWorldPoint(const Vector3& position) const;
    Vector3 ScreenToViewportPoint(const Vector3& position) const;
    Vector3 ViewportToScreenPoint(const Vector3& position) const;
    // A ray from the near plane through the screen point.
    Ray ScreenPointToRay(const Vector3& position) const;
    Ray ViewportPointToRay(const Vector3& position) const;

    // Draws this camera now, whether enabled or not.
    void Render();

    // The first enabled camera tagged "MainCamera", or null.
    static Camera* Main();
    // Enabled cameras on active objects, in the order they were made.
    static std::vector<Camera*> AllCameras();
    static int AllCamerasCount();
    // Every camera that exists, enabled or not, in the order they were made.
    static const std::vector<Camera*>& Registry();

protected:
    void OnEnable() override;

private:
    // Width and height of the target: the texture's, else the screen's.
    void TargetSize(float& width, float& height) const;

    bool _orthographic = false;
    float _orthographicSize = 5.0f;
    float _fieldOfView = 60.0f;
    float _near = 0.3f;
    float _far = 1000.0f;
    float _aspect = 0.0f;
    Engine::Rect _rect{0, 0, 1, 1};
    Ref<RenderTexture> _target;
    CameraClearFlags _clearFlags = CameraClearFlags::Skybox;
    Color _background{0.192156866f, 0.3019608f, 0.4745098f, 0.0f};
    int _cullingMask = -1;
    float _depth = 0.0f;
};

} // namespace Engine
