/*
 * Fits the 1080 by 1920 layout to the screen, fills it with a single quad and blends between the
 * light and night themes. CalculateSize sets the size that CreateQuad reads, so launch and match
 * start both call it first. The template is built without a mesh; OnLaunch supplies mesh and
 * camera through a subscription that OnEnable adds and OnDisable removes. A theme switch runs as a
 * routine that writes its progress to the global "_LightMode" value, and the next switch starts
 * from what it reads there. The match quad fades separately, through its vertex alphas.
 */
#include "ui/Background.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/app/Screen.h"
#include "engine/core/Log.h"
#include "engine/render/Canvas.h"
#include "engine/render/CanvasScaler.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "engine/runtime/ServiceState.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Template.h"
#include "engine/time/Time.h"
#include "framework/core/Game.h"

namespace {

struct BackgroundState {
    Engine::Ref<Background> instance;
};

BackgroundState& State() { return Engine::ServiceState<BackgroundState>(); }

constexpr const char* QUAD_SHADER = "Backgrounds/Background";

void BuildBackground(Engine::GameObject& root) {
    root.SetLayer(Background::LAYER);
    auto* canvas = root.AddComponent<Engine::Canvas>();
    canvas->SetRenderMode(Engine::RenderMode::ScreenSpaceCamera);
    // Expand keeps the shorter side of the reference on screen and grows the other, as
    // CalculateSize does, so the quad of Width by Height covers the view exactly.
    auto* scaler = root.AddComponent<Engine::CanvasScaler>();
    scaler->SetUiScaleMode(Engine::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution(Engine::Vector2(BackgroundBase::REFERENCE_WIDTH, BackgroundBase::REFERENCE_HEIGHT));
    scaler->SetScreenMatchMode(Engine::ScreenMatchMode::Expand);

    Engine::GameObject* quad = Engine::GameObject::Create("Quad");
    quad->SetLayer(Background::LAYER);
    quad->GetTransform()->SetParent(root.GetTransform(), false);
    auto* filter = quad->AddComponent<Engine::MeshFilter>();
    auto* renderer = quad->AddComponent<Engine::MeshRenderer>();
    renderer->SetSharedMaterial(Engine::Material::Create(QUAD_SHADER));

    // Background's own Awake reads none of the three references below, so they can be filled in
    // after the component is added; OnLaunch is the first to use the canvas and the filter.
    auto* background = root.AddComponent<Background>();
    background->canvas.Reset(canvas);
    background->meshFilterDefault.Reset(filter);
    background->meshRenderer.Reset(renderer);
}

} // namespace

// ---- BackgroundBase ----

void BackgroundBase::CalculateSize() {
    CalculateSize(static_cast<float>(Engine::Screen::Width()), static_cast<float>(Engine::Screen::Height()));
}

void BackgroundBase::CalculateSize(float screenWidth, float screenHeight) {
    // All three fields are reset together, so a size left by an earlier call is replaced too.
    if (!(screenWidth > 0.0f) || !(screenHeight > 0.0f) || !std::isfinite(screenWidth) || !std::isfinite(screenHeight)) {
        Engine::Debug::LogWarning("Background: the screen has no size; keeping the 1080 by 1920 reference");
        _aspect = REFERENCE_ASPECT;
        _width = REFERENCE_WIDTH;
        _height = REFERENCE_HEIGHT;
        return;
    }
    _aspect = screenHeight / screenWidth;
    // A wider screen keeps the height: 1536 by 2048 has aspect 1.3333 and gives 1440 by 1920. A
    // taller one keeps the width: 1080 by 2400 has aspect 2.2222 and gives 1080 by 2400. An equal
    // aspect takes the constants themselves, with no product to round.
    if (_aspect < REFERENCE_ASPECT) {
        _width = REFERENCE_HEIGHT / _aspect;
        _height = REFERENCE_HEIGHT;
    } else {
        _width = REFERENCE_WIDTH;
        _height = _aspect > REFERENCE_ASPECT ? _aspect * REFERENCE_WIDTH : REFERENCE_HEIGHT;
    }
}

Engine::Mesh* BackgroundBase::CreateQuad() const {
    const float w = _width / 2.0f, h = _height / 2.0f;
    Engine::Mesh* mesh = Engine::Mesh::Create("Background");
    mesh->SetVertices(std::vector<Engine::Vector3>{{-w, -h, 0}, {w, h, 0}, {w, -h, 0}, {-w, h, 0}});
    mesh->SetUv(std::vector<Engine::Vector2>{{0, 0}, {1, 1}, {1, 0}, {0, 1}});
    // The colours must exist even while plain white, because the fade skips a mesh that has none.
    mesh->SetColors(std::vector<Engine::Color>(4, Engine::Color(1, 1, 1, 1)));
    // Both triangles share the diagonal from vertex 0 to 1 and wind clockwise with x right and y
    // up. Reordering the vertices means changing the uvs and these indices with them.
    mesh->SetTriangles(std::vector<int>{0, 1, 2, 0, 3, 1});
    mesh->RecalculateBounds();
    return mesh;
}

void BackgroundBase::ColorBackground(const Engine::Color& textureColor) {
    Engine::MeshFilter* filter = meshFilterColored.Get();
    Engine::Mesh* mesh = filter ? filter->SharedMesh() : nullptr;
    if (!mesh) return;
    mesh->SetColors(std::vector<Engine::Color>(static_cast<std::size_t>(mesh->VertexCount()), textureColor));
}

// ---- Background ----

void Background::RegisterTemplate() { Engine::Template::Register(TEMPLATE, BuildBackground, true); }

Background* Background::Instance() { return State().instance.Get(); }

// A failed lookup is not remembered, so the next call tries again.
Engine::RectTransform* Background::RectTransform() {
    if (!_rectTransform) _rectTransform = GetComponent<Engine::RectTransform>();
    return _rectTransform.Get();
}

void Background::Awake() {
    UIThemeSwitchable::Awake();
    State().instance = this;
    Engine::Object::DontDestroyOnLoad(GetGameObject());
}

void Background::OnEnable() {
    if (_launchSubscribed) return;
    Game::Launch().Add({this, &Background::OnLaunch});
    _launchSubscribed = true;
}

// The flag lets OnDestroy call this again after a normal disable without removing the handler
// twice.
void Background::OnDisable() {
    if (!_launchSubscribed) return;
    Game::Launch().Remove({this, &Background::OnLaunch});
    _launchSubscribed = false;
}

void Background::OnDestroy() {
    OnDisable();
    UIThemeSwitchable::OnDestroy();
    // A background that woke later may have taken the slot; destroying the older one must not
    // clear it.
    if (State().instance.Get() == this) State().instance = nullptr;
}

void Background::OnLaunch() {
    CalculateSize();
    if (Engine::MeshFilter* filter = meshFilterDefault.Get()) filter->SetSharedMesh(CreateQuad());
    if (Engine::Canvas* ui = canvas.Get()) {
        Game* game = Game::Instance();
        ui->SetWorldCamera(game ? game->WorldCamera.Get() : nullptr);
        ui->SetPlaneDistance(1.0f);
    }
}

void Background::Switch() {
    // The old routine has to stop first, or two routines would write the shader value and
    // currentColor in the same frames.
    if (_switchCoroutine) {
        StopCoroutine(_switchCoroutine);
        _switchCoroutine = {};
    }
    // A stopped routine does not reach its own line that clears the flag, and the inactive path
    // below returns without starting another.
    _switching = false;
    // A routine only runs on an active component; an inactive one jumps to the end.
    if (!IsActiveAndEnabled()) {
        const bool light = IsLightMode();
        Engine::Shader::SetGlobalFloat(LIGHT_MODE, light ? 1.0f : 0.0f);
        currentColor = light ? normalColor : nightColor;
        return;
    }
    // Set before the start: a routine whose loop has nothing to do clears the flag inside
    // StartCoroutine, and setting it afterwards would leave ThemeIsStable false until another
    // switch.
    _switching = true;
    _switchCoroutine = StartCoroutine(IsLightMode() ? LightRoutine() : NightRoutine());
}

void Background::Blend(float t, const Engine::Color& from, const Engine::Color& to) {
    // The last step of a routine usually overshoots, so the clamp makes the final value exactly 0
    // or 1 and keeps a negative t out of the root. The root moves quickly near night and slowly
    // near light: t of 0.25 already shows 0.5.
    const float a = std::sqrt(std::clamp(t, 0.0f, 1.0f));
    Engine::Shader::SetGlobalFloat(LIGHT_MODE, a);
    currentColor = Engine::Color(from.r + (to.r - from.r) * a, from.g + (to.g - from.g) * a, from.b + (to.b - from.b) * a,
                                 from.a + (to.a - from.a) * a);
}

Engine::Routine Background::LightRoutine() {
    float t = Engine::Shader::GetGlobalFloat(LIGHT_MODE);
    while (t < 1.0f) {
        t += Engine::Time::DeltaTime();
        // The start colour is the result of the previous step, so each step covers a share of the
        // distance still left; at t of 1 the share is whole and normalColor is reached.
        Blend(t, currentColor, normalColor);
        co_await Engine::NextFrame();
    }
    _switching = false;
}

Engine::Routine Background::NightRoutine() {
    float t = Engine::Shader::GetGlobalFloat(LIGHT_MODE);
    while (t > 0.0f) {
        t -= Engine::Time::DeltaTime();
        // The arguments are swapped because t falls here: nightColor weighs 1 - sqrt(t), which
        // grows to 1 as t reaches 0.
        Blend(t, nightColor, currentColor);
        co_await Engine::NextFrame();
    }
    _switching = false;
}

// ---- AdditionalBackgroundInGame ----

void AdditionalBackgroundInGame::InitializeInGame() {
    CalculateSize();
    if (Engine::MeshFilter* filter = meshFilterDefault.Get()) filter->SetMesh(CreateQuad());
    StartCoroutine(BackgroundFadeOut(fadeOutDuration, Engine::Time::FixedDeltaTime()));
}

Engine::Routine AdditionalBackgroundInGame::BackgroundFadeOut(float timeToFadeOut, float deltaTime) {
    // A fade without length or step would never advance: the quad goes transparent at once.
    const bool valid = timeToFadeOut > 0.0f && deltaTime > 0.0f;
    if (!valid) Engine::Debug::LogWarning("AdditionalBackgroundInGame: a fade needs a positive length and step; hidden at once");
    const float step = valid ? deltaTime / timeToFadeOut : 1.0f;
    float elapsed = 0.0f;
    std::vector<Engine::Color> colors;
    // The first drop comes before any wait. With a length of 0.5 and a step of 0.125 each pass
    // takes 0.25, and passes at 0, 0.125, 0.25, 0.375 and 0.5 leave alpha at 0.75, 0.5, 0.25, 0
    // and 0; the clamp absorbs the extra pass.
    while (elapsed <= timeToFadeOut) {
        // Looked up anew on every pass, since the filter or its mesh may change during the wait; a
        // pass without a coloured mesh changes nothing but still uses up time.
        Engine::MeshFilter* filter = meshFilterDefault.Get();
        if (Engine::Mesh* mesh = filter ? filter->SharedMesh() : nullptr; mesh && mesh->HasColors()) {
            mesh->GetColors(colors);
            for (Engine::Color& c : colors) c.a = std::clamp(c.a - step, 0.0f, 1.0f);
            mesh->SetColors(std::span<const Engine::Color>(colors));
        }
        if (!valid) break;
        co_await Engine::WaitForSeconds(deltaTime);
        elapsed += deltaTime;
    }
}
