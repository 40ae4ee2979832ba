// The base of UI elements drawn by a canvas: a colour, a material (the shared UI material
// unless one is set), and a mesh rebuilt in the element's rect only when something changed.
#pragma once

#include <memory>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Rect.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/SpriteGeometry.h"
#include "engine/scene/Component.h"

namespace Engine {

class Canvas;
class RectTransform;

// A UI element on a canvas.
class Graphic : public Behaviour {
public:
    ~Graphic() override;

    const Color& GetColor() const { return _color; }
    void SetColor(const Color& color);

    // The material set on the element, else the shared "UI/Default" one.
    Engine::Material* Material() const;
    void SetMaterial(Engine::Material* material) { _material.Reset(material); }
    // The shared material of elements that set none (made on first use).
    static Engine::Material* DefaultMaterial();

    // The texture the element draws (the material's own when null).
    virtual Object* MainTexture() const { return nullptr; }

    // The element's geometry must be built again before it is drawn next.
    void SetVerticesDirty() { _dirty = true; }

    // The canvas that draws this element (the nearest one above it), or null.
    Canvas* GetCanvas() const;
    RectTransform* GetRectTransform() const;

    // --- for the canvas ---
    // The mesh to draw, rebuilt first when dirty or when the rect changed; null when the
    // element has nothing to draw.
    const Mesh* MeshForDraw();

protected:
    Graphic() = default;
    // Fills `lists` with the element's geometry in its rect's local space.
    virtual void PopulateMesh(VertexLists& lists, const Rect& rect) = 0;
    void OnEnable() override { _dirty = true; }

private:
    Color _color = Color::White();
    Ref<Engine::Material> _material;
    std::unique_ptr<Mesh> _mesh;
    VertexLists _lists;
    Rect _builtRect;
    bool _dirty = true;
};

} // namespace Engine
