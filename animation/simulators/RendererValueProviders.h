// Providers of colours and alphas: a material's colour property, a mesh's vertex colours
// (on the mesh filter's own copy of the mesh) and a sprite renderer's tint, plus a
// material's float property. A missing or destroyed target reads zero and ignores writes.
#pragma once

#include <memory>
#include <string>

#include "animation/simulators/TransformValueProviders.h"
#include "engine/math/Color.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/SpriteRenderer.h"

namespace Cairn::ValueProviders {

// The material a material provider works on: `obj` itself when it is a material, else the
// own material instance of the renderer on `obj`'s object; null otherwise.
Engine::Material* GetMaterial(const ValueTarget& obj);

// The colour property `_colorFieldName` ("_Color" by default) of a material.
class MaterialColorProvider final : public AbstractValueProvider<Engine::Color> {
public:
    static constexpr const char* DefaultColorFieldName = "_Color";

    MaterialColorProvider() = default;
    explicit MaterialColorProvider(const ValueTarget& obj, std::string colorFieldName = DefaultColorFieldName);
    // Null when `obj` offers no material.
    static std::shared_ptr<MaterialColorProvider> Instantiate(const ValueTarget& obj, const std::string& colorFieldName = DefaultColorFieldName);

    Engine::Color Value() const override;
    void SetValue(const Engine::Color& value) override;

private:
    Engine::Ref<Engine::Material> _material;
    std::string _colorFieldName = DefaultColorFieldName;
};

// The alpha of a material's colour property.
class MaterialAlphaProvider final : public AbstractValueProvider<float> {
public:
    MaterialAlphaProvider() = default;
    explicit MaterialAlphaProvider(const ValueTarget& obj, std::string colorFieldName = MaterialColorProvider::DefaultColorFieldName);
    static std::shared_ptr<MaterialAlphaProvider> Instantiate(const ValueTarget& obj,
                                                              const std::string& colorFieldName = MaterialColorProvider::DefaultColorFieldName);

    float Value() const override;
    void SetValue(const float& value) override;

private:
    Engine::Ref<Engine::Material> _material;
    std::string _colorFieldName = MaterialColorProvider::DefaultColorFieldName;
};

// A float property of a material.
class MaterialFloatProvider final : public AbstractValueProvider<float> {
public:
    MaterialFloatProvider(const ValueTarget& obj, std::string feldName);

    float Value() const override;
    void SetValue(const float& value) override;

private:
    Engine::Ref<Engine::Material> _material;
    std::string _fieldName;
};

// Vertex colour number `_colorIndex` of the filter's mesh; a write colours every vertex.
class MeshFilterColorProvider final : public ComponentValueProvider<Engine::MeshFilter, Engine::Color> {
public:
    MeshFilterColorProvider() = default;
    MeshFilterColorProvider(const ValueTarget& obj, int colorIndex) : ComponentValueProvider(obj), _colorIndex(colorIndex) {}
    // Null unless `obj` has a mesh filter whose mesh has a vertex colour at `colorIndex`.
    static std::shared_ptr<MeshFilterColorProvider> Instantiate(const ValueTarget& obj, int colorIndex);

    Engine::Color Value() const override;
    void SetValue(const Engine::Color& value) override;

private:
    int _colorIndex = 0;
};

// The alpha of vertex colour number `_colorIndex`; a write changes that vertex only.
class MeshFilterAlphaProvider final : public ComponentValueProvider<Engine::MeshFilter, float> {
public:
    MeshFilterAlphaProvider() = default;
    MeshFilterAlphaProvider(const ValueTarget& obj, int colorIndex) : ComponentValueProvider(obj), _colorIndex(colorIndex) {}
    static std::shared_ptr<MeshFilterAlphaProvider> Instantiate(const ValueTarget& obj, int colorIndex);

    float Value() const override;
    void SetValue(const float& value) override;

private:
    int _colorIndex = 0;
};

// A sprite renderer's colour.
class SpriteRendererColorProvider final : public ComponentValueProvider<Engine::SpriteRenderer, Engine::Color> {
public:
    SpriteRendererColorProvider() = default;
    explicit SpriteRendererColorProvider(const ValueTarget& obj) : ComponentValueProvider(obj) {}
    static std::shared_ptr<SpriteRendererColorProvider> Instantiate(const ValueTarget& obj) {
        return InstantiateOn<SpriteRendererColorProvider>(obj);
    }

    Engine::Color Value() const override;
    void SetValue(const Engine::Color& value) override;
};

// The alpha of a sprite renderer's colour.
class SpriteRendererAlphaProvider final : public ComponentValueProvider<Engine::SpriteRenderer, float> {
public:
    SpriteRendererAlphaProvider() = default;
    explicit SpriteRendererAlphaProvider(const ValueTarget& obj) : ComponentValueProvider(obj) {}
    // The second argument is not used.
    static std::shared_ptr<SpriteRendererAlphaProvider> Instantiate(const ValueTarget& obj, const std::string& = {}) {
        return InstantiateOn<SpriteRendererAlphaProvider>(obj);
    }

    float Value() const override;
    void SetValue(const float& value) override;
};

} // namespace Cairn::ValueProviders
