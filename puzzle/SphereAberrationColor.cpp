/*
 * Redirects its camera into a texture of its own and filters each image on the way. Start hands
 * the texture to the camera, and OnRenderImage copies every image through the material. The
 * setters only store values and raise a dirty flag, which the next pass turns into shader
 * uniforms. Texture and material are created on demand and destroyed with the component.
 */
#include "puzzle/SphereAberrationColor.h"

#include "engine/app/Screen.h"
#include "engine/math/Vector4.h"
#include "engine/render/Graphics.h"
#include "engine/render/Shader.h"
#include "framework/core/Game.h"
#include "ui/Palette.h"

namespace {

// The name is looked up on the first call only; later calls reuse the id.
int AberrationId() {
    static const int id = Engine::Shader::PropertyToID("_ChromaticAberration");
    return id;
}

int CenterId() {
    static const int id = Engine::Shader::PropertyToID("_Center");
    return id;
}

} // namespace

Engine::RenderTexture* SphereAberrationColor::RenderTexture() {
    // Built once; later calls return the same texture for as long as the reference holds.
    if (!_renderTexture) {
        Engine::RenderTexture* texture =
            Engine::RenderTexture::CreateAsset(Engine::Screen::Width(), Engine::Screen::Height(), 0, Engine::RenderTextureFormat::ARGB32);
        texture->SetAntiAliasing(2);
        texture->SetFollowsScreen(true);
        texture->Create();
        _renderTexture = texture;
    }
    return _renderTexture.Get();
}

Engine::Material* SphereAberrationColor::Material() {
    if (!_material) _material = Engine::Material::Create(SHADER_NAME);
    return _material.Get();
}

void SphereAberrationColor::SetAberrationFactor(float value) {
    if (value == _aberrationFactor) return;
    _aberrationFactor = value;
    _uniformsDirty = true;
}

void SphereAberrationColor::SetAberrationFactorMultiplier(float value) {
    if (value == _aberrationFactorMultiplier) return;
    _aberrationFactorMultiplier = value;
    _uniformsDirty = true;
}

void SphereAberrationColor::SetAberrationCenter(const Engine::Vector2& value) {
    if (value == _aberrationCenter) return;
    _aberrationCenter = value;
    _uniformsDirty = true;
}

void SphereAberrationColor::Start() {
    Engine::Camera* camera = GetComponent<Engine::Camera>();
    if (!camera) return;
    Engine::Color background = Palette::InvertedThemeColor();
    // Opacity 0 leaves the texture transparent wherever the camera draws nothing.
    background.a = 0.0f;
    camera->SetBackgroundColor(background);
    if (Game* game = Game::Registered())
        if (Engine::Camera* world = game->WorldCamera.Get()) camera->SetOrthographicSize(world->OrthographicSize());
    camera->SetTargetTexture(RenderTexture());
}

void SphereAberrationColor::OnRenderImage(Engine::RenderTexture* source, Engine::RenderTexture* destination) {
    Engine::Material* material = Material();
    // The flag starts out true, so the first pass sends the defaults, a strength of 0.15 * 0.1 =
    // 0.015. It is cleared only once a material has received the values.
    if (_uniformsDirty && material) {
        material->SetFloat(AberrationId(), _aberrationFactor * _aberrationFactorMultiplier);
        material->SetVector(CenterId(), Engine::Vector4(_aberrationCenter.x, _aberrationCenter.y, 0.0f, 0.0f));
        _uniformsDirty = false;
    }
    Engine::Graphics::Blit(source, destination, material);
}

void SphereAberrationColor::OnDestroy() {
    // Both objects were created by this component, so it destroys them itself and then drops the
    // references.
    if (_renderTexture) Engine::Object::Destroy(_renderTexture.Get());
    if (_material) Engine::Object::Destroy(_material.Get());
    _renderTexture.Reset();
    _material.Reset();
}
