// The themed elements: each recolours or reskins one thing when the theme changes. Those
// marked "at start" also apply the theme when they start, so an element made during the
// night theme shows it from its first frame; the others keep their authored look until the
// next theme change.
#pragma once

#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "ui/UIThemeSwitchable.h"

namespace Engine {
class LineRenderer;
class Material;
class MeshFilter;
class Renderer;
class SpriteCollection;
class SpriteRenderer;
} // namespace Engine

// The clear colour of a camera, which it also passes through a post-effect material.
class BackgroundTheme : public UIThemeSwitchable, public Engine::CameraImageEffect {
public:
    Engine::Ref<Engine::Camera> _camera;
    Engine::Ref<Engine::Material> _postEffectMaterial;

    void Switch() override;
    // Copies the rendered image to the destination through the post-effect material.
    void OnRenderImage(Engine::RenderTexture* source, Engine::RenderTexture* destination) override;
};

// A sprite switched by name within its collection: "whiteThemeField" in the light theme,
// "darkThemeField" in the night theme.
class BoxView : public UIThemeSwitchable {
public:
    static constexpr const char* LIGHT_SPRITE = "whiteThemeField";
    static constexpr const char* NIGHT_SPRITE = "darkThemeField";

    Engine::Ref<Engine::SpriteRenderer> _sprite;
    // The collection that holds both sprites.
    Engine::Ref<Engine::SpriteCollection> _collection;

    void Switch() override;
};

// Both ends of a line in the theme colour; at start. Takes its own object's line when unset.
class LineRendererTheme : public UIThemeSwitchable {
public:
    Engine::Ref<Engine::LineRenderer> _line;

    void Switch() override;

protected:
    void Start() override;
};

// Every vertex colour of the filter's own mesh; nothing when the filter has no mesh.
class MeshColorSwitch : public UIThemeSwitchable {
public:
    Engine::Ref<Engine::MeshFilter> meshFilter;

    void Switch() override;
};

// The main colour of a renderer's shared material, so every user of it changes.
class RendererColorSwitch : public UIThemeSwitchable {
public:
    Engine::Ref<Engine::Renderer> _renderer;

    void Switch() override;
};

// A sprite's tint; at start. Takes its own object's sprite when unset. When `_animatable`,
// the sprite is tinted each frame by `_curentColor` (which an animation may drive) times
// the theme colour.
class SpriteTheme : public UIThemeSwitchable {
public:
    Engine::Ref<Engine::SpriteRenderer> _sprite;
    bool _animatable = false;
    Engine::Color _curentColor = Engine::Color(1, 1, 1, 1);

    void Switch() override;

protected:
    void Start() override;
    void Update() override;
};
