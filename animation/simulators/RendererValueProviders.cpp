/*
 * Reads and writes colours, alphas and floats on materials, meshes and sprite renderers. The
 * material providers find their material once, in the constructor, through GetMaterial, then fetch
 * it from the stored reference and test it for null at every access. The mesh providers go through
 * OwnMesh each time, so an index is judged against the mesh as it is then, not as it was at
 * creation. The alpha writers read the whole colour or colour array, change one alpha and write
 * everything back.
 */
#include "animation/simulators/RendererValueProviders.h"

#include <vector>

#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace Cairn::ValueProviders {

namespace {

// The filter's own mesh copy, or null.
Engine::Mesh* OwnMesh(Engine::MeshFilter* filter) { return filter ? filter->Mesh() : nullptr; }

// The guard that makes the unchecked indexing of Colors() further down valid. With 4 vertices,
// indices 0 to 3 pass, while 4 and -1 fail. False also covers a null filter, a filter with no mesh
// and a mesh with no colours.
bool HasColorAt(Engine::MeshFilter* filter, int index) {
    Engine::Mesh* mesh = OwnMesh(filter);
    if (!mesh || !mesh->HasColors()) return false;
    return index >= 0 && index < mesh->VertexCount();
}

} // namespace

// The cast comes first, so a target that is itself a material skips the component lookup. A null
// object makes the cast give null and falls through to that lookup.
Engine::Material* GetMaterial(const ValueTarget& obj) {
    Engine::Object* object = obj.Object();
    if (auto* material = dynamic_cast<Engine::Material*>(object)) return material;
    if (auto* renderer = Cairn::Helpers::ComponentHelper::GetComponent<Engine::Renderer>(object)) return renderer->Material();
    return nullptr;
}

// --- material ---------------------------------------------------------------------------

MaterialColorProvider::MaterialColorProvider(const ValueTarget& obj, std::string colorFieldName)
    : _material(GetMaterial(obj)), _colorFieldName(std::move(colorFieldName)) {}

// The material is looked up here only to refuse a target without one; the constructor looks it up
// again for itself. An empty name becomes the default here, whereas the constructor called
// directly keeps an empty name.
std::shared_ptr<MaterialColorProvider> MaterialColorProvider::Instantiate(const ValueTarget& obj, const std::string& colorFieldName) {
    if (!GetMaterial(obj)) return nullptr;
    return std::make_shared<MaterialColorProvider>(obj, colorFieldName.empty() ? std::string(DefaultColorFieldName) : colorFieldName);
}

// Transparent black stands for a lost material, so a caller cannot tell it from a property that
// really holds (0, 0, 0, 0).
Engine::Color MaterialColorProvider::Value() const {
    const Engine::Material* material = _material.Get();
    return material ? material->GetColor(_colorFieldName) : Engine::Color(0, 0, 0, 0);
}
void MaterialColorProvider::SetValue(const Engine::Color& value) {
    if (Engine::Material* material = _material.Get()) material->SetColor(_colorFieldName, value);
}

MaterialAlphaProvider::MaterialAlphaProvider(const ValueTarget& obj, std::string colorFieldName)
    : _material(GetMaterial(obj)), _colorFieldName(std::move(colorFieldName)) {}

// Falls back to the same default name as the colour provider, so both address one property when no
// name is given.
std::shared_ptr<MaterialAlphaProvider> MaterialAlphaProvider::Instantiate(const ValueTarget& obj, const std::string& colorFieldName) {
    if (!GetMaterial(obj)) return nullptr;
    return std::make_shared<MaterialAlphaProvider>(obj, colorFieldName.empty() ? std::string(MaterialColorProvider::DefaultColorFieldName)
                                                                               : colorFieldName);
}

float MaterialAlphaProvider::Value() const {
    const Engine::Material* material = _material.Get();
    return material ? material->GetColor(_colorFieldName).a : 0.0f;
}
void MaterialAlphaProvider::SetValue(const float& value) {
    Engine::Material* material = _material.Get();
    if (!material) return;
    // The material takes only a whole colour, so the current one is read first to keep red, green
    // and blue: writing 0.25 over (1, 0.5, 0, 1) leaves (1, 0.5, 0, 0.25).
    Engine::Color color = material->GetColor(_colorFieldName);
    color.a = value;
    material->SetColor(_colorFieldName, color);
}

// There is no Instantiate to refuse a target without a material: such a provider is still built,
// reads 0 and drops writes. The name is used as given, even when empty.
MaterialFloatProvider::MaterialFloatProvider(const ValueTarget& obj, std::string feldName)
    : _material(GetMaterial(obj)), _fieldName(std::move(feldName)) {}

float MaterialFloatProvider::Value() const {
    const Engine::Material* material = _material.Get();
    return material ? material->GetFloat(_fieldName) : 0.0f;
}
void MaterialFloatProvider::SetValue(const float& value) {
    if (Engine::Material* material = _material.Get()) material->SetFloat(_fieldName, value);
}

// --- mesh filter ------------------------------------------------------------------------

std::shared_ptr<MeshFilterColorProvider> MeshFilterColorProvider::Instantiate(const ValueTarget& obj, int colorIndex) {
    // The index is checked only on this path; the constructor stores whatever it is given, and the
    // accessors cope with a bad one.
    if (!HasColorAt(Cairn::Helpers::ComponentHelper::GetComponent<Engine::MeshFilter>(obj.Object()), colorIndex)) return nullptr;
    return std::make_shared<MeshFilterColorProvider>(obj, colorIndex);
}

Engine::Color MeshFilterColorProvider::Value() const {
    // Checked again at each read, because the mesh can lose its colours or vertices after
    // creation. Passing also proves that OwnMesh is not null on the next line.
    if (!HasColorAt(Target(), _colorIndex)) return Engine::Color(0, 0, 0, 0);
    return OwnMesh(Target())->Colors()[static_cast<std::size_t>(_colorIndex)];
}
void MeshFilterColorProvider::SetValue(const Engine::Color& value) {
    Engine::Mesh* mesh = OwnMesh(Target());
    if (!mesh) return;
    // The list is built from the vertex count, not from the present colours, so a mesh that had
    // none gains them and `_colorIndex` plays no part. With 4 vertices, 4 equal entries are
    // written, and a later read at any valid index gives `value`.
    mesh->SetColors(std::vector<Engine::Color>(static_cast<std::size_t>(mesh->VertexCount()), value));
}

std::shared_ptr<MeshFilterAlphaProvider> MeshFilterAlphaProvider::Instantiate(const ValueTarget& obj, int colorIndex) {
    if (!HasColorAt(Cairn::Helpers::ComponentHelper::GetComponent<Engine::MeshFilter>(obj.Object()), colorIndex)) return nullptr;
    return std::make_shared<MeshFilterAlphaProvider>(obj, colorIndex);
}

float MeshFilterAlphaProvider::Value() const {
    if (!HasColorAt(Target(), _colorIndex)) return 0.0f;
    return OwnMesh(Target())->Colors()[static_cast<std::size_t>(_colorIndex)].a;
}
void MeshFilterAlphaProvider::SetValue(const float& value) {
    // Stricter than the colour write: the other vertices must keep their colours, so there has to
    // be an existing array to edit. It also makes the mesh pointer below non-null.
    if (!HasColorAt(Target(), _colorIndex)) return;
    Engine::Mesh* mesh = OwnMesh(Target());
    // Works on a copy of the full array and hands it back whole, so each write costs time in
    // proportion to the vertex count.
    std::vector<Engine::Color> colors = mesh->Colors();
    colors[static_cast<std::size_t>(_colorIndex)].a = value;
    mesh->SetColors(std::move(colors));
}

// --- sprite renderer --------------------------------------------------------------------

Engine::Color SpriteRendererColorProvider::Value() const {
    const Engine::SpriteRenderer* renderer = Target();
    return renderer ? renderer->GetColor() : Engine::Color(0, 0, 0, 0);
}
void SpriteRendererColorProvider::SetValue(const Engine::Color& value) {
    if (Engine::SpriteRenderer* renderer = Target()) renderer->SetColor(value);
}

float SpriteRendererAlphaProvider::Value() const {
    const Engine::SpriteRenderer* renderer = Target();
    return renderer ? renderer->GetColor().a : 0.0f;
}
void SpriteRendererAlphaProvider::SetValue(const float& value) {
    Engine::SpriteRenderer* renderer = Target();
    if (!renderer) return;
    // Starts from the current tint so that only its alpha changes.
    Engine::Color color = renderer->GetColor();
    color.a = value;
    renderer->SetColor(color);
}

} // namespace Cairn::ValueProviders
