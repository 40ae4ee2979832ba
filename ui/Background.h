// The screen-filling backgrounds: BackgroundBase fits a layout reference of 1080 by 1920 to
// the screen and builds the screen quad; Background is the one persistent background of
// the app, which also owns the global shader value "_LightMode" (1 light, 0 night) and
// animates it on every theme change; AdditionalBackgroundInGame is a second quad that
// fades out when a match begins.
#pragma once

#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/routines/Routine.h"
#include "ui/UIThemeSwitchable.h"

namespace Engine {
class Canvas;
class Mesh;
class MeshFilter;
class MeshRenderer;
class RectTransform;
} // namespace Engine

// Screen fitting and the screen quad.
class BackgroundBase : public UIThemeSwitchable {
public:
    // Height over width of the layout reference (1920 / 1080).
    static constexpr float REFERENCE_ASPECT = 1.7777778f;
    static constexpr float REFERENCE_WIDTH = 1080.0f;
    static constexpr float REFERENCE_HEIGHT = 1920.0f;

    Engine::Ref<Engine::MeshFilter> meshFilterDefault;
    Engine::Ref<Engine::MeshFilter> meshFilterColored;
    Engine::Ref<Engine::MeshRenderer> meshRenderer;

    float Width() const { return _width; }
    void SetWidth(float value) { _width = value; }
    float Height() const { return _height; }
    void SetHeight(float value) { _height = value; }
    float Aspect() const { return _aspect; }
    void SetAspect(float value) { _aspect = value; }

    // Aspect, Width and Height from the screen's pixel size: the shorter side of the
    // reference always fits, the other grows with the screen. A screen without size keeps
    // the reference itself (with a warning), so nothing becomes infinite.
    void CalculateSize();
    // The same from a given screen size.
    void CalculateSize(float screenWidth, float screenHeight);
    // A new quad of Width by Height centred on the origin, white, in this vertex order:
    // (-w, -h), (w, h), (w, -h), (-w, h).
    Engine::Mesh* CreateQuad() const;
    // Every vertex colour of meshFilterColored's shared mesh becomes `textureColor`.
    void ColorBackground(const Engine::Color& textureColor);

private:
    float _width = REFERENCE_WIDTH;
    float _height = REFERENCE_HEIGHT;
    float _aspect = REFERENCE_ASPECT;
};

// The app's one background; survives scene loads.
class Background : public BackgroundBase {
public:
    // The name of the global shader value the theme-aware shaders read.
    static constexpr const char* LIGHT_MODE = "_LightMode";
    // The resource path of the background's object template.
    static constexpr const char* TEMPLATE = "Prefabs/Background";
    // The layer of the background's quad. Only the world camera draws it: the dialog camera,
    // which shares the world camera's view, would paint it over the screens.
    static constexpr int LAYER = 8;

    // Registers the template TEMPLATE: a root "Background" with the canvas (placed before the
    // world camera at launch, scaled so one unit is one unit of the 1080 by 1920 layout), this
    // component and a child "Quad" on LAYER whose mesh renderer draws the screen quad, made at
    // launch, with the theme-following material of shader "Backgrounds/Background".
    static void RegisterTemplate();

    Engine::Ref<Engine::Canvas> canvas;
    // The blended theme colour, updated at each step of a switch.
    Engine::Color currentColor = Engine::Color(0, 0, 0, 1);

    // The background that woke last, or null.
    static Background* Instance();
    // The rect of the background's object (looked up once), or null.
    Engine::RectTransform* RectTransform();
    // True while no theme switch runs.
    bool ThemeIsStable() const { return !_switching; }

    // Starts the animated switch to the current theme, replacing one under way.
    void Switch() override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void OnLaunch();
    Engine::Routine LightRoutine();
    Engine::Routine NightRoutine();
    // Shows sqrt(clamp01(t)) as "_LightMode" and blends currentColor from `from` towards
    // `to` by it.
    void Blend(float t, const Engine::Color& from, const Engine::Color& to);

    Engine::Ref<Engine::RectTransform> _rectTransform;
    Engine::Coroutine _switchCoroutine;
    // Set while a switch routine runs (a routine that ends at once clears it before its
    // handle is even stored).
    bool _switching = false;
    bool _launchSubscribed = false;
};

// A match's own background quad that fades out.
class AdditionalBackgroundInGame : public BackgroundBase {
public:
    float fadeOutDuration = 0.5f;

    // Sizes itself to the screen, gives meshFilterDefault a new quad of its own and fades
    // it out in steps of the engine's fixed time step.
    void InitializeInGame();
    // Lowers the alpha of every vertex colour by deltaTime / timeToFadeOut every deltaTime
    // seconds until timeToFadeOut has passed.
    Engine::Routine BackgroundFadeOut(float timeToFadeOut, float deltaTime);
};
