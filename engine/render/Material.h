// Materials: a shader with its property values (floats, ints, vectors, colours, textures)
// and keywords. Values are keyed by property id, so code that looks an id up once pays no
// string cost per frame. "_Color" is the main colour and "_MainTex" the main texture.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector4.h"
#include "engine/render/Shader.h"

namespace Engine {

// A shader plus the values it draws with; an asset object.
class Material : public Object {
public:
    // A material of `shader` (may be null: such a material draws nothing) with the shader's
    // default values.
    explicit Material(Engine::Shader* shader);
    // A copy of every value, keyword, queue and the shader, as the original engine's
    // `new Material(source)`.
    Material(const Material& source);
    Material& operator=(const Material&) = delete;

    // A material owned by the current runtime (throws std::logic_error without one).
    static Material* Create(Engine::Shader* shader);
    // The shader found by name (a missing one logs once and leaves the material without).
    static Material* Create(const std::string& shaderName);
    // A copy owned by the current runtime.
    static Material* Copy(const Material& source);

    Engine::Shader* Shader() const { return _shader.Get(); }
    // Changes the shader; values already set stay, missing defaults of the new one are added.
    void SetShader(Engine::Shader* shader);

    // Copies every value and keyword of `source` (the shader stays).
    void CopyPropertiesFromMaterial(const Material& source);

    // --- values by name or by id (Engine::Shader::PropertyToID) ---
    void SetFloat(std::string_view name, float value) { SetFloat(Engine::Shader::PropertyToID(name), value); }
    void SetFloat(int id, float value);
    float GetFloat(std::string_view name) const { return GetFloat(Engine::Shader::PropertyToID(name)); }
    float GetFloat(int id) const;
    // Ints are stored as floats, as the original engine does.
    void SetInt(std::string_view name, int value) { SetFloat(name, static_cast<float>(value)); }
    void SetInt(int id, int value) { SetFloat(id, static_cast<float>(value)); }
    int GetInt(std::string_view name) const { return static_cast<int>(GetFloat(name)); }
    int GetInt(int id) const { return static_cast<int>(GetFloat(id)); }
    void SetVector(std::string_view name, const Vector4& value) { SetVector(Engine::Shader::PropertyToID(name), value); }
    void SetVector(int id, const Vector4& value);
    Vector4 GetVector(std::string_view name) const { return GetVector(Engine::Shader::PropertyToID(name)); }
    Vector4 GetVector(int id) const;
    // Colours and vectors share one slot per property.
    void SetColor(std::string_view name, const Color& value) { SetVector(name, Vector4(value)); }
    void SetColor(int id, const Color& value) { SetVector(id, Vector4(value)); }
    Color GetColor(std::string_view name) const { return Color(GetVector(name)); }
    Color GetColor(int id) const { return Color(GetVector(id)); }

    // A Texture2D or a RenderTexture (anything else is refused with an error); null clears.
    void SetTexture(std::string_view name, Object* texture) { SetTexture(Engine::Shader::PropertyToID(name), texture); }
    void SetTexture(int id, Object* texture);
    Object* GetTexture(std::string_view name) const { return GetTexture(Engine::Shader::PropertyToID(name)); }
    Object* GetTexture(int id) const;
    void SetTextureScale(std::string_view name, const Vector2& scale);
    Vector2 GetTextureScale(std::string_view name) const;
    void SetTextureOffset(std::string_view name, const Vector2& offset);
    Vector2 GetTextureOffset(std::string_view name) const;
    // Scale in x, y and offset in z, w, as shaders read "<name>_ST"; (1, 1, 0, 0) by default.
    Vector4 GetTextureScaleOffset(int id) const;

    // The main colour "_Color" and main texture "_MainTex".
    Color GetColor() const { return GetColor(MainColorId()); }
    void SetColor(const Color& color) { SetColor(MainColorId(), color); }
    Object* MainTexture() const { return GetTexture(MainTextureId()); }
    void SetMainTexture(Object* texture) { SetTexture(MainTextureId(), texture); }
    static int MainColorId();
    static int MainTextureId();

    // The lightmap texture "_LightMap", a second texture slot that atlas-mapped renderers
    // fill from their lightmap atlas (sampled with the mesh's second UV set).
    Object* LightmapTexture() const { return GetTexture(LightmapTextureId()); }
    void SetLightmapTexture(Object* texture) { SetTexture(LightmapTextureId(), texture); }
    static int LightmapTextureId();

    // Whether the shader declares the property.
    bool HasProperty(std::string_view name) const { return HasProperty(Engine::Shader::PropertyToID(name)); }
    bool HasProperty(int id) const;

    // --- keywords ---
    void EnableKeyword(const std::string& keyword);
    void DisableKeyword(const std::string& keyword);
    bool IsKeywordEnabled(const std::string& keyword) const;
    const std::vector<std::string>& ShaderKeywords() const { return _keywords; }
    // Bits of the shader's declared keywords that are on here or globally; cached until a
    // keyword changes.
    std::uint64_t VariantMask() const;

    // --- queue ---
    // The material's own queue, or the shader's when none was set (-1).
    int RenderQueue() const;
    void SetRenderQueue(int queue) { _renderQueue = queue < -1 ? -1 : queue; }

    // --- for the GPU side ---
    // One stored value; vectors also hold floats (in every component) and textures hold
    // the texture with its scale and offset.
    struct Value {
        int id = 0;
        ShaderPropertyType type = ShaderPropertyType::Float;
        Vector4 vector;
        Ref<Object> texture;
        Vector4 scaleOffset{1, 1, 0, 0};
    };
    const Value* FindValue(int id) const;
    // Grows with every change of a value, keyword or the shader.
    std::uint64_t Revision() const { return _revision; }

private:
    Value& Slot(int id, ShaderPropertyType type);
    void AddShaderDefaults();

    Ref<Engine::Shader> _shader;
    std::vector<Value> _values;
    std::vector<std::string> _keywords;
    int _renderQueue = -1;
    std::uint64_t _revision = 1;
    mutable std::uint64_t _maskRevision = 0;
    mutable std::uint64_t _maskGlobalRevision = 0;
    mutable std::uint64_t _mask = 0;
};

} // namespace Engine
