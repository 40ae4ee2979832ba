/*
 * Holds what a shader draws with: a flat list of values searched by property id, and a list of
 * enabled keywords. Setters find or add an entry and then raise the revision, which tells holders
 * of derived data that theirs is stale; the keyword mask cached here relies on it. Getters fall
 * back to neutral values without adding an entry. Shader defaults fill only the ids that have no
 * value yet, so they can be added again after a shader change.
 */
#include "engine/render/Material.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/render/AssetCreation.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"

namespace Engine {

Material::Material(Engine::Shader* shader) : Object(shader ? shader->Name() : std::string()), _shader(shader) {
    AddShaderDefaults();
}

// The revision and the cached mask are not carried over: the copy starts at revision 1 with mask
// revision 0, so its first VariantMask call computes the mask.
Material::Material(const Material& source)
    : Object(source.Name()),
      _shader(source._shader),
      _values(source._values),
      _keywords(source._keywords),
      _renderQueue(source._renderQueue) {}

Material* Material::Create(Engine::Shader* shader) { return CreateAsset<Material>(shader); }

Material* Material::Create(const std::string& shaderName) { return CreateAsset<Material>(Shader::Find(shaderName)); }

Material* Material::Copy(const Material& source) { return CreateAsset<Material>(source); }

int Material::MainColorId() {
    static const int id = Shader::PropertyToID("_Color");
    return id;
}

int Material::MainTextureId() {
    static const int id = Shader::PropertyToID("_MainTex");
    return id;
}

int Material::LightmapTextureId() {
    static const int id = Shader::PropertyToID("_LightMap");
    return id;
}

void Material::SetShader(Engine::Shader* shader) {
    _shader.Reset(shader);
    AddShaderDefaults();
    ++_revision;
}

void Material::AddShaderDefaults() {
    Engine::Shader* shader = _shader.Get();
    if (!shader) return;
    for (const ShaderProperty& property : shader->Properties()) {
        if (FindValue(property.id)) continue;
        Value& value = Slot(property.id, property.type);
        value.vector = property.defaultValue;
    }
}

// Both lists are replaced, not merged, so values that only this material had are gone. The render
// queue stays as it was.
void Material::CopyPropertiesFromMaterial(const Material& source) {
    _values = source._values;
    _keywords = source._keywords;
    ++_revision;
}

const Material::Value* Material::FindValue(int id) const {
    for (const Value& value : _values)
        if (value.id == id) return &value;
    return nullptr;
}

// The reference points into _values and holds only until another entry is added. An existing entry
// takes the new type but keeps its vector, texture and scale.
Material::Value& Material::Slot(int id, ShaderPropertyType type) {
    for (Value& value : _values)
        if (value.id == id) {
            value.type = type;
            return value;
        }
    Value& value = _values.emplace_back();
    value.id = id;
    value.type = type;
    return value;
}

void Material::SetFloat(int id, float value) {
    Slot(id, ShaderPropertyType::Float).vector = Vector4(value, value, value, value);
    ++_revision;
}

// After SetVector this reads the x component; an id without a value gives 0.
float Material::GetFloat(int id) const {
    const Value* value = FindValue(id);
    return value ? value->vector.x : 0.0f;
}

void Material::SetVector(int id, const Vector4& value) {
    Slot(id, ShaderPropertyType::Vector).vector = value;
    ++_revision;
}

Vector4 Material::GetVector(int id) const {
    const Value* value = FindValue(id);
    return value ? value->vector : Vector4();
}

void Material::SetTexture(int id, Object* texture) {
    // Null passes this test and clears the slot below. A refused object leaves the old texture and
    // the revision untouched.
    if (texture && !dynamic_cast<Texture2D*>(texture) && !dynamic_cast<RenderTexture*>(texture)) {
        Debug::LogError("Material.SetTexture: \"" + texture->Name() + "\" is not a texture", this);
        return;
    }
    Value* existing = const_cast<Value*>(FindValue(id));
    Value& slot = existing ? *existing : Slot(id, ShaderPropertyType::Texture);
    slot.type = ShaderPropertyType::Texture;
    slot.texture.Reset(texture);
    ++_revision;
}

Object* Material::GetTexture(int id) const {
    const Value* value = FindValue(id);
    // An entry last set as a float or vector answers null here, even if it still holds a texture
    // from before.
    return value && value->type == ShaderPropertyType::Texture ? value->texture.Get() : nullptr;
}

void Material::SetTextureScale(std::string_view name, const Vector2& scale) {
    int id = Shader::PropertyToID(name);
    Value* existing = const_cast<Value*>(FindValue(id));
    // Slot would change the type of an existing entry, so it is used only for a new id; a scale
    // set on a vector property leaves that a vector.
    Value& slot = existing ? *existing : Slot(id, ShaderPropertyType::Texture);
    slot.scaleOffset.x = scale.x;
    slot.scaleOffset.y = scale.y;
    ++_revision;
}

Vector2 Material::GetTextureScale(std::string_view name) const {
    Vector4 st = GetTextureScaleOffset(Shader::PropertyToID(name));
    return {st.x, st.y};
}

void Material::SetTextureOffset(std::string_view name, const Vector2& offset) {
    int id = Shader::PropertyToID(name);
    Value* existing = const_cast<Value*>(FindValue(id));
    Value& slot = existing ? *existing : Slot(id, ShaderPropertyType::Texture);
    // The offset shares one vector with the scale and writes only its half: scale (2, 2) followed
    // by offset (0.5, 0) is stored as (2, 2, 0.5, 0).
    slot.scaleOffset.z = offset.x;
    slot.scaleOffset.w = offset.y;
    ++_revision;
}

Vector2 Material::GetTextureOffset(std::string_view name) const {
    Vector4 st = GetTextureScaleOffset(Shader::PropertyToID(name));
    return {st.z, st.w};
}

Vector4 Material::GetTextureScaleOffset(int id) const {
    const Value* value = FindValue(id);
    return value ? value->scaleOffset : Vector4(1, 1, 0, 0);
}

// Asks the shader, not the stored values: a value set for an undeclared property can be read back,
// yet this answers false.
bool Material::HasProperty(int id) const {
    Engine::Shader* shader = _shader.Get();
    return shader && shader->FindProperty(id) != nullptr;
}

void Material::EnableKeyword(const std::string& keyword) {
    // Returning early keeps the list free of duplicates, which lets DisableKeyword erase a single
    // match, and spares a needless revision step.
    if (IsKeywordEnabled(keyword)) return;
    _keywords.push_back(keyword);
    ++_revision;
}

void Material::DisableKeyword(const std::string& keyword) {
    auto it = std::find(_keywords.begin(), _keywords.end(), keyword);
    if (it == _keywords.end()) return;
    _keywords.erase(it);
    ++_revision;
}

bool Material::IsKeywordEnabled(const std::string& keyword) const {
    return std::find(_keywords.begin(), _keywords.end(), keyword) != _keywords.end();
}

std::uint64_t Material::VariantMask() const {
    const std::uint64_t global = Shader::GlobalKeywordRevision();
    // The mask mixes this material's keywords with the global ones, so it stands only while both
    // revisions do. Setting a plain value also raises _revision and leads to a recount.
    if (_maskRevision == _revision && _maskGlobalRevision == global) return _mask;
    std::uint64_t mask = 0;
    if (Engine::Shader* shader = _shader.Get()) {
        const auto& declared = shader->Keywords();
        // Bit i belongs to the i-th declared keyword: with A, B and C declared, A on here and C on
        // globally, the mask is binary 101, or 5. Enabled keywords the shader does not declare add
        // no bit.
        for (std::size_t i = 0; i < declared.size(); ++i)
            if (IsKeywordEnabled(declared[i]) || Shader::IsKeywordEnabled(declared[i])) mask |= std::uint64_t{1} << i;
    }
    _mask = mask;
    _maskRevision = _revision;
    _maskGlobalRevision = global;
    return mask;
}

int Material::RenderQueue() const {
    // A queue of 0 counts as set; only -1 defers to the shader, and without a shader to Geometry.
    if (_renderQueue >= 0) return _renderQueue;
    Engine::Shader* shader = _shader.Get();
    return shader ? shader->RenderQueueValue() : Engine::RenderQueue::Geometry;
}

} // namespace Engine
