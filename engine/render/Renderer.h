// The base of everything a camera draws from the scene: an enabled switch, materials (shared
// or a per-renderer copy made on first access), the sorting layer and order, and world
// bounds. Every renderer is listed for the frame from the moment it is made.
#pragma once

#include <string>
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/math/Matrix4x4.h"
#include "engine/render/Material.h"
#include "engine/scene/Component.h"

namespace Engine {

class Camera;
class Mesh;

// A component that draws geometry with materials.
class Renderer : public Component {
public:
    ~Renderer() override;

    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled) { _enabled = enabled; }

    // --- materials ---
    // The first material slot (null when there is none).
    Engine::Material* SharedMaterial() const { return _first.Get(); }
    void SetSharedMaterial(Engine::Material* material);
    // The first material, copied for this renderer on first access (named "<name> (Instance)")
    // and put in its slot; later accesses answer the same copy. Null without a material.
    Engine::Material* Material();
    void SetMaterial(Engine::Material* material) { SetSharedMaterial(material); }
    const std::vector<Ref<Engine::Material>>& SharedMaterials() const { return _materials; }
    void SetSharedMaterials(const std::vector<Engine::Material*>& materials);
    // Every slot copied for this renderer as Material() does.
    std::vector<Engine::Material*> Materials();

    // --- sorting ---
    int SortingLayerID() const { return _sortingLayerId; }
    // An id that names no layer is refused with a warning.
    void SetSortingLayerID(int id);
    std::string SortingLayerName() const;
    void SetSortingLayerName(const std::string& name);
    int SortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order) { _sortingOrder = order; }

    // The world-space box around what this renderer draws.
    Engine::Bounds Bounds() const;

    // Enabled, on an object active in the hierarchy.
    bool IsDrawable() const;

    // --- for the frame ---
    // Once per frame before any camera draws, for renderers that asked for it.
    virtual void PrepareFrame() {}
    // The geometry to draw for `camera` and its object-to-world matrix; null draws nothing.
    virtual const Mesh* MeshForCamera(const Camera& camera, Matrix4x4& objectToWorld) = 0;
    // A texture standing in for the materials' "_MainTex" (a sprite's), or null.
    virtual Object* MainTextureOverride() const { return nullptr; }
    // Every renderer that exists, in no particular order.
    static const std::vector<Renderer*>& All();
    // The renderers that asked for PrepareFrame calls, in no particular order.
    static const std::vector<Renderer*>& Preparing();

protected:
    Renderer();
    // Asks for PrepareFrame calls from now on; a renderer that does not ask is not visited
    // before the cameras draw.
    void RequestPrepareFrame();
    // The box around the geometry in the renderer's own space.
    virtual Engine::Bounds LocalBounds() const = 0;
    // Renderers whose geometry is in world space already answer true.
    virtual bool BoundsAreWorld() const { return false; }

private:
    Engine::Material* InstanceAt(std::size_t slot);

    bool _enabled = true;
    std::vector<Ref<Engine::Material>> _materials;
    // The first slot again, kept beside the list so drawing a renderer of one material
    // reads no list.
    Ref<Engine::Material> _first;
    std::vector<Ref<Engine::Material>> _instances;
    int _sortingLayerId = 0;
    int _sortingOrder = 0;
    int _registryIndex = -1;
    int _preparingIndex = -1;
};

} // namespace Engine
