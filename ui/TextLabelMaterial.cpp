// The materials of text labels: the shared registry (one material per font texture for
// opaque labels), private materials of faded labels and variant materials, and the material
// update that picks between them and writes the label's alpha.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "engine/runtime/ServiceState.h"
#include "ui/TextLabel.h"

namespace {

// The current runtime's shared label materials; entries whose material was destroyed are
// dropped on lookup.
struct LabelMaterials {
    std::vector<Engine::Ref<Engine::Material>> materials;
};

std::vector<Engine::Ref<Engine::Material>>& CachedMaterials() { return Engine::ServiceState<LabelMaterials>().materials; }

bool Gone(const Engine::Material* material) { return !material || material->IsMarkedForDestroy(); }

int AlphaColorId() {
    static const int id = Engine::Shader::PropertyToID("_AlphaColor");
    return id;
}

const Engine::Object* FontTexture(const Engine::Font* font) {
    const Engine::Material* material = font ? font->Material() : nullptr;
    return material ? material->MainTexture() : nullptr;
}

const char* VariantKeyword(TextLabelTypes::ShaderVariant variant) {
    switch (variant) {
    case TextLabelTypes::ShaderVariant::AlphaScaleFX: return "ALPHASCALEFX";
    case TextLabelTypes::ShaderVariant::AlphaWaveFX: return "ALPHAWAVEFX";
    case TextLabelTypes::ShaderVariant::Alpha:
    case TextLabelTypes::ShaderVariant::AlphaAriseScaleFX: break;
    }
    return "ALPHAARISESCALEFX";
}

} // namespace

bool TextLabel::ContainMaterial(const Engine::Material* material) {
    if (Gone(material)) return false;
    for (const auto& entry : CachedMaterials())
        if (entry.Get() == material) return true;
    return false;
}

Engine::Material* TextLabel::FindMaterial(const Engine::Font* font) {
    if (!font) return nullptr;
    auto& materials = CachedMaterials();
    materials.erase(std::remove_if(materials.begin(), materials.end(), [](const auto& entry) { return Gone(entry.Get()); }),
                    materials.end());
    const Engine::Object* texture = FontTexture(font);
    for (const auto& entry : materials)
        if (entry->MainTexture() == texture) return entry.Get();
    return nullptr;
}

Engine::Material* TextLabel::CopyFontMaterial(const Engine::Font* font) {
    if (!font || !font->Material()) return nullptr;
    Engine::Material* material = Engine::Material::Copy(*font->Material());
    material->SetShader(Engine::Shader::Find(SHADER));
    material->SetName(font->Name());
    return material;
}

Engine::Material* TextLabel::CreateMaterial(const Engine::Font* font) {
    Engine::Material* material = CopyFontMaterial(font);
    if (material) CachedMaterials().emplace_back(material);
    return material;
}

Engine::Material* TextLabel::CreateFxMaterial(const Engine::Font* font) const {
    Engine::Material* material = CopyFontMaterial(font);
    if (!material) return nullptr;
    material->SetName(std::string());
    material->EnableKeyword(VariantKeyword(_fxVariant));
    return material;
}

Engine::Material* TextLabel::CurrentMaterial() {
    // The renderer's slot is the current material; the label's own note of it stands in
    // when the renderer went first (objects destroy their components in any order).
    Engine::MeshRenderer* renderer = Renderer();
    Engine::Material* material = renderer ? renderer->SharedMaterial() : _material.Get();
    return Gone(material) ? nullptr : material;
}

void TextLabel::SetCurrentMaterial(Engine::Material* material) {
    _material = material;
    if (Engine::MeshRenderer* renderer = Renderer()) renderer->SetSharedMaterial(material);
}

void TextLabel::DestroyMaterial(Engine::Material* material) {
    if (!material) return;
    if (Engine::MeshRenderer* renderer = _renderer.Get(); renderer && renderer->SharedMaterial() == material)
        renderer->SetSharedMaterial(nullptr);
    Engine::Object::Destroy(material);
}

namespace {
// The alpha a material is given: the label's own, held to 0..1 (NaN as 0). An alpha over 1
// or NaN written into a font's shared material would change every label of that font.
float MaterialAlpha(float alpha) { return std::isnan(alpha) ? 0.0f : std::clamp(alpha, 0.0f, 1.0f); }
} // namespace

void TextLabel::WriteAlpha(Engine::Material* material) const {
    if (material) material->SetFloat(AlphaColorId(), MaterialAlpha(_color.a));
}

void TextLabel::UpdateFxVariant() {
    if (_fxVariant == ShaderVariant::Alpha) return;
    Engine::Material* current = CurrentMaterial();
    if (current && !ContainMaterial(current)) DestroyMaterial(current);
    SetCurrentMaterial(CreateFxMaterial(_font.Get()));
}

void TextLabel::UpdateMaterial() {
    ++_materialUpdateCount;
    Engine::Font* font = _font.Get();
    Engine::Material* current = CurrentMaterial();
    // A material drawing another font's atlas (the font changed) cannot draw this text: a
    // private one is let go, and the label takes the right one below.
    if (current && (!font || current->MainTexture() != FontTexture(font))) {
        if (!ContainMaterial(current)) DestroyMaterial(current);
        SetCurrentMaterial(nullptr);
        current = nullptr;
    }
    if (_fxVariant != ShaderVariant::Alpha) {
        if (!current) {
            current = CreateFxMaterial(font);
            SetCurrentMaterial(current);
        }
        WriteAlpha(current);
        return;
    }
    const float alpha = MaterialAlpha(_color.a);
    const bool shared = current && ContainMaterial(current);
    if (alpha == 1.0f) {
        if (shared) {
            WriteAlpha(current);
            return;
        }
        if (current) DestroyMaterial(current);
        Engine::Material* material = FindMaterial(font);
        SetCurrentMaterial(material ? material : CreateMaterial(font));
        return;
    }
    if (alpha < 1.0f && (!current || shared)) {
        current = CopyFontMaterial(font);
        SetCurrentMaterial(current);
    }
    WriteAlpha(current);
}
