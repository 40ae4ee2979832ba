// Canvases: the root of a UI hierarchy. A canvas draws its elements in hierarchy order as one
// item of its camera's transparent pass, sorted by its own sorting layer and order. In
// screen-space-camera mode it sits in front of its camera at the plane distance and covers
// the view; in world mode it is an ordinary object; in overlay mode it is drawn over
// everything after all cameras. Layout beyond rects and scaling is built elsewhere.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/scene/Component.h"

namespace Engine {

class Camera;
class Graphic;
class Transform;

// How a canvas is placed; the numbers are the original engine's.
enum class RenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };

// The root of a UI hierarchy; needs a RectTransform on its object.
class Canvas : public Behaviour {
public:
    Canvas();
    ~Canvas() override;

    Engine::RenderMode RenderMode() const { return _renderMode; }
    void SetRenderMode(Engine::RenderMode mode) { _renderMode = mode; }
    // The camera of screen-space-camera mode; without one the canvas draws as an overlay.
    Camera* WorldCamera() const;
    void SetWorldCamera(Camera* camera);
    // Distance in front of the camera in screen-space-camera mode.
    float PlaneDistance() const { return _planeDistance; }
    void SetPlaneDistance(float distance) { _planeDistance = distance; }
    int SortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order) { _sortingOrder = order; }
    int SortingLayerID() const { return _sortingLayerId; }
    void SetSortingLayerID(int id) { _sortingLayerId = id; }
    std::string SortingLayerName() const;
    void SetSortingLayerName(const std::string& name);
    // Screen pixels per canvas unit; set by a CanvasScaler when the object has one.
    float ScaleFactor() const { return _scaleFactor; }
    void SetScaleFactor(float factor) { _scaleFactor = factor > 0 ? factor : 1.0f; }
    float ReferencePixelsPerUnit() const { return _referencePixelsPerUnit; }
    void SetReferencePixelsPerUnit(float ppu) { _referencePixelsPerUnit = ppu > 0 ? ppu : 1.0f; }

    // True when no canvas sits above this one; nested canvases draw as part of their root.
    bool IsRootCanvas() const;

    // --- for the frame ---
    // Applies the scaler, places a screen-space canvas and lists its elements.
    void PrepareFrame();
    // Elements in drawing order, as listed by the last PrepareFrame.
    const std::vector<Graphic*>& Graphics() const { return _graphics; }
    // The camera a screen-space-camera canvas follows this frame (null in other modes).
    Camera* ActiveCamera() const;
    static const std::vector<Canvas*>& All();

protected:
    void OnEnable() override;

private:
    void Collect(Transform& transform);
    void PlaceOnScreen(float width, float height);
    void PlaceBeforeCamera(Camera& camera);

    Engine::RenderMode _renderMode = Engine::RenderMode::ScreenSpaceOverlay;
    Ref<Camera> _camera;
    float _planeDistance = 100.0f;
    int _sortingOrder = 0;
    int _sortingLayerId = 0;
    float _scaleFactor = 1.0f;
    float _referencePixelsPerUnit = 100.0f;
    std::vector<Graphic*> _graphics;
    bool _warnedNoRect = false;
};

} // namespace Engine
