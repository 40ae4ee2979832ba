/*
 * Carries the theme from the base class to one engine object per element whenever Switch runs.
 * Each Switch reads its references afresh and does nothing when one it needs is unset. Two of the
 * elements also call Switch from Start, and SpriteTheme can go on retinting from Update.
 */
#include "ui/ThemeSwitches.h"

#include <vector>

#include "engine/render/Graphics.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteCollection.h"
#include "engine/render/SpriteRenderer.h"

// ---- BackgroundTheme ----

void BackgroundTheme::Switch() {
    if (Engine::Camera* camera = _camera.Get()) camera->SetBackgroundColor(ThemeColor());
}

void BackgroundTheme::OnRenderImage(Engine::RenderTexture* source, Engine::RenderTexture* destination) {
    Engine::Graphics::Blit(source, destination, _postEffectMaterial.Get());
}

// ---- BoxView ----

void BoxView::Switch() {
    Engine::SpriteRenderer* sprite = _sprite.Get();
    Engine::SpriteCollection* collection = _collection.Get();
    if (!sprite || !collection) return;
    // A null result for the name leaves the sprite already shown in place.
    if (Engine::Sprite* frame = collection->GetSprite(IsLightMode() ? LIGHT_SPRITE : NIGHT_SPRITE)) sprite->SetSprite(frame);
}

// ---- LineRendererTheme ----

void LineRendererTheme::Start() {
    // The lookup has to come before Switch, which returns early without a line; a line already
    // assigned is kept.
    if (!_line) _line = GetComponent<Engine::LineRenderer>();
    Switch();
}

void LineRendererTheme::Switch() {
    Engine::LineRenderer* line = _line.Get();
    if (!line) return;
    const Engine::Color color = ThemeColor();
    line->SetStartColor(color);
    line->SetEndColor(color);
}

// ---- MeshColorSwitch ----

void MeshColorSwitch::Switch() {
    Engine::MeshFilter* filter = meshFilter.Get();
    if (!filter || !filter->SharedMesh()) return;
    Engine::Mesh* mesh = filter->Mesh();
    // A mesh without vertex colours stays without them.
    if (!mesh || !mesh->HasColors()) return;
    // One entry per vertex, so the new array matches the mesh's vertex count.
    std::vector<Engine::Color> colors(static_cast<std::size_t>(mesh->VertexCount()), ThemeColor());
    mesh->SetColors(std::move(colors));
}

// ---- RendererColorSwitch ----

void RendererColorSwitch::Switch() {
    Engine::Renderer* renderer = _renderer.Get();
    if (!renderer) return;
    if (Engine::Material* material = renderer->SharedMaterial()) material->SetColor(ThemeColor());
}

// ---- SpriteTheme ----

void SpriteTheme::Start() {
    if (!_sprite) _sprite = GetComponent<Engine::SpriteRenderer>();
    Switch();
}

void SpriteTheme::Switch() {
    if (Engine::SpriteRenderer* sprite = _sprite.Get()) sprite->SetColor(ThemeColor());
}

// While `_animatable` is set, this replaces the plain theme colour that Switch wrote.
void SpriteTheme::Update() {
    if (!_animatable) return;
    Engine::SpriteRenderer* sprite = _sprite.Get();
    if (!sprite) return;
    const Engine::Color theme = ThemeColor();
    // Multiplied per channel, alpha included: an animated red of 0.5 under a theme red of 0.8
    // gives 0.4, and white gives the theme colour itself.
    sprite->SetColor(Engine::Color(_curentColor.r * theme.r, _curentColor.g * theme.g, _curentColor.b * theme.b, _curentColor.a * theme.a));
}
