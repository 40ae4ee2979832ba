/*
 * Caches the geometry of a canvas element between draws. Changes only mark it dirty; the rebuild
 * waits until the canvas asks for the mesh, when PopulateMesh fills the vertex lists and they are
 * written into one reused mesh. Elements without a material of their own share a single one, so
 * editing that one changes them all.
 */
#include "engine/render/Graphic.h"

#include "engine/render/Canvas.h"
#include "engine/runtime/ServiceState.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"

namespace Engine {

Graphic::~Graphic() = default;

void Graphic::SetColor(const Color& color) {
    // Setting the same colour again must not cost a rebuild.
    if (color.r == _color.r && color.g == _color.g && color.b == _color.b && color.a == _color.a) return;
    _color = color;
    _dirty = true;
}

namespace {
// The runtime's default UI material, made on first use.
struct DefaultUiMaterial {
    std::unique_ptr<Engine::Material> material;
};
} // namespace

Material* Graphic::DefaultMaterial() {
    std::unique_ptr<Engine::Material>& material = ServiceState<DefaultUiMaterial>().material;
    if (!material) {
        material = std::make_unique<Engine::Material>(Shader::Find("UI/Default"));
        material->SetName("Default UI Material");
    }
    return material.get();
}

Material* Graphic::Material() const {
    Engine::Material* own = _material.Get();
    return own ? own : DefaultMaterial();
}

// Climbs past nested canvases to the root one. Each search restarts at the parent, so that it
// cannot find the same canvas again.
Canvas* Graphic::GetCanvas() const {
    GameObject* owner = GetGameObject();
    Canvas* canvas = owner ? owner->GetComponentInParent<Canvas>() : nullptr;
    while (canvas && !canvas->IsRootCanvas()) {
        Transform* parent = canvas->GetTransform()->Parent();
        canvas = parent->GetGameObject()->GetComponentInParent<Canvas>();
    }
    return canvas;
}

RectTransform* Graphic::GetRectTransform() const { return dynamic_cast<RectTransform*>(GetTransform()); }

const Mesh* Graphic::MeshForDraw() {
    RectTransform* rectTransform = GetRectTransform();
    if (!rectTransform) return nullptr;
    const Rect rect = rectTransform->GetRect();
    if (_dirty || rect != _builtRect || !_mesh) {
        if (!_mesh) {
            _mesh = std::make_unique<Mesh>(GetGameObject()->Name());
            _mesh->MarkDynamic();
        }
        _lists.Clear();
        PopulateMesh(_lists, rect);
        _lists.WriteTo(*_mesh);
        _builtRect = rect;
        _dirty = false;
    }
    // An element without triangles keeps its mesh for later rebuilds but reports nothing to draw.
    return _mesh->Triangles().empty() ? nullptr : _mesh.get();
}

} // namespace Engine
