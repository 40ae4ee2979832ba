/*
 * Looks up widget sprites by name and turns them into standalone materials. Both functions share
 * one WidgetSpritesState, which holds the loaded collection and the finished materials. A material
 * request goes through WidgetSprite first, then copies the sprite's rectangle out of the atlas
 * into a texture of its own.
 */
#include "ui/WidgetSprites.h"

#include <map>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/render/AssetCreation.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteCollection.h"
#include "engine/render/Texture2D.h"
#include "engine/runtime/ServiceState.h"

namespace Ui {

namespace {

constexpr const char* COLLECTION = "Sprites/UIWidgets";
constexpr const char* SPRITE_MATERIAL_SHADER = "Sprites/Default";

// The run's collection, and whether loading it was tried.
struct WidgetSpritesState {
    Engine::Ref<Engine::SpriteCollection> collection;
    bool tried = false;
    // The transparent std::less<> lets find take a string_view without building a std::string.
    std::map<std::string, Engine::Ref<Engine::Material>, std::less<>> materials;
};

} // namespace

Engine::Sprite* WidgetSprite(std::string_view name) {
    WidgetSpritesState& state = Engine::ServiceState<WidgetSpritesState>();
    if (!state.tried) {
        // Set before loading, so a failed load is not tried again on later calls.
        state.tried = true;
        state.collection = Engine::SpriteCollection::Load(COLLECTION);
    }
    return state.collection ? state.collection->GetSprite(name) : nullptr;
}

Engine::Material* WidgetSpriteMaterial(std::string_view name) {
    WidgetSpritesState& state = Engine::ServiceState<WidgetSpritesState>();
    // An entry whose reference has become empty counts as missing and is rebuilt below.
    if (const auto found = state.materials.find(name); found != state.materials.end() && found->second) return found->second.Get();
    Engine::Sprite* sprite = WidgetSprite(name);
    Engine::Texture2D* atlas = sprite ? sprite->Texture() : nullptr;
    if (!atlas) return nullptr;
    const Engine::Rect& rect = sprite->Rect();
    // The casts drop fractions: a width of 31.9 copies 31 pixels, and 0.9 becomes 0 and is refused
    // below.
    const int x = static_cast<int>(rect.x), y = static_cast<int>(rect.y);
    const int width = static_cast<int>(rect.width), height = static_cast<int>(rect.height);
    if (width <= 0 || height <= 0) return nullptr;
    auto* texture = Engine::CreateAsset<Engine::Texture2D>(width, height, Engine::TextureFormat::RGBA32, false);
    const std::vector<Engine::Color> pixels = atlas->GetPixels(x, y, width, height);
    texture->SetPixels(pixels);
    texture->SetWrapMode(Engine::TextureWrapMode::Clamp);
    texture->SetFilterMode(Engine::FilterMode::Bilinear);
    texture->Apply();
    Engine::Material* material = Engine::Material::Create(SPRITE_MATERIAL_SHADER);
    if (!material) return nullptr;
    material->SetMainTexture(texture);
    // Successes alone are stored, so a name that gave null is looked up afresh next time.
    state.materials[std::string(name)] = material;
    return material;
}

} // namespace Ui
