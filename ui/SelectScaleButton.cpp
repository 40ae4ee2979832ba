/*
 * Gives a button a private material copy and animates its fill when the selection changes.
 * SetSelected starts the Fill coroutine, which writes through Material, so the copy is made only
 * once a fill first needs it.
 */
#include "ui/SelectScaleButton.h"

#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/time/Time.h"

namespace {
constexpr const char* NUMBER_OF_POLYGONS = "_NumberOfPolygons";
constexpr const char* FILLED = "_Filled";
} // namespace

Engine::Material* SelectScaleButton::Material() {
    if (_material) return _material.Get();
    Engine::MeshRenderer* renderer = _renderer.Get();
    Engine::MeshFilter* filter = _filter.Get();
    Engine::Mesh* mesh = filter ? filter->SharedMesh() : nullptr;
    Engine::Material* source = renderer ? renderer->SharedMaterial() : nullptr;
    if (!mesh || !source) {
        Engine::Debug::LogError("SelectScaleButton: the fill needs a mesh renderer with a material and a mesh filter with a mesh");
        return nullptr;
    }
    Engine::Material* copy = Engine::Material::Copy(*source);
    // The triangle list holds three indices per triangle, so 12 indices give 4.
    copy->SetFloat(NUMBER_OF_POLYGONS, static_cast<float>(static_cast<int>(mesh->Triangles().size()) / 3));
    copy->SetFloat(FILLED, 0.0f);
    // The fill is written to the copy, so other renderers using the source material keep their
    // look.
    renderer->SetSharedMaterial(copy);
    _material = copy;
    return copy;
}

void SelectScaleButton::SetSelected(bool value) {
    if (value != _selected) {
        StopAllCoroutines();
        // Each fill starts from its full end, not from the value an interrupted one had reached.
        StartCoroutine(value ? Fill(0.0f, 1.0f) : Fill(1.0f, -1.0f));
    }
    _selected = value;
}

Engine::Routine SelectScaleButton::Fill(float from, float direction) {
    float t = from;
    // The last value written is not clamped; the fill ends on the frame after it passes.
    while (direction > 0 ? t < 1.0f : t > 0.0f) {
        t += direction * 4.0f * Engine::Time::DeltaTime();
        if (Engine::Material* material = Material()) material->SetFloat(FILLED, t);
        co_await Engine::NextFrame{};
    }
}

void SelectScaleButton::OnDestroy() {
    // Reads the field instead of calling Material, which would create a copy just to destroy it.
    if (Engine::Material* material = _material.Get()) Engine::Object::Destroy(material);
    ScaleButton::OnDestroy();
}
