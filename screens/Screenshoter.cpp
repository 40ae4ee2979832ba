/*
 * Renders a camera into a square target and reads the pixels back into a reusable texture. The
 * first Take frames the camera and creates both textures; later calls render into them again.
 * OnDestroy detaches the target from the camera before destroying it.
 */
#include "screens/Screenshoter.h"

#include <cmath>

#include "engine/render/AssetCreation.h"
#include "engine/render/Graphics.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"

Engine::Texture2D* Screenshoter::Take() {
    Engine::Camera* camera = _camera.Get();
    if (!camera) return nullptr;
    if (!_renderTex) {
        // The camera frames the rect's world height; the square covers it whatever the
        // screen's size.
        if (auto* rect = dynamic_cast<Engine::RectTransform*>(GetTransform())) {
            const Engine::Rect area = rect->GetRect();
            const Engine::Vector3 size =
                rect->LocalToWorldMatrix().MultiplyVector(Engine::Vector3(area.width, area.height, 0.0f));
            // The orthographic size is half the visible height: a world height of 19.2 gives 9.6.
            // It is set once, so a later change of the rect does not reframe the camera.
            camera->SetOrthographicSize(std::fabs(size.y) * 0.5f);
        }
        auto* target = Engine::RenderTexture::CreateAsset(SIZE, SIZE, DEPTH_BITS, Engine::RenderTextureFormat::ARGB32);
        target->SetAntiAliasing(ANTI_ALIASING);
        target->SetName("ScreenshotTarget");
        _renderTex.Reset(target);
        camera->SetTargetTexture(target);
    }
    Engine::RenderTexture* target = _renderTex.Get();
    camera->SetEnabled(true);
    Engine::RenderTexture* previous = Engine::RenderTexture::Active();
    Engine::RenderTexture::SetActive(target);
    camera->Render();
    const int side = target->Width();
    if (!_texture) {
        auto* texture = Engine::CreateAsset<Engine::Texture2D>(side, side);
        texture->SetName("Screenshot");
        _texture.Reset(texture);
    }
    // Set again after rendering, so that the read-back takes this target even if the active one
    // changed meanwhile.
    Engine::RenderTexture::SetActive(target);
    Engine::Texture2D* texture = _texture.Get();
    Engine::Graphics::ReadPixels(*texture, Engine::Rect(0.0f, 0.0f, static_cast<float>(side), static_cast<float>(side)), 0, 0);
    texture->Apply();
    Engine::RenderTexture::SetActive(previous);
    camera->SetEnabled(false);
    return texture;
}

void Screenshoter::OnDestroy() {
    if (Engine::RenderTexture* target = _renderTex.Get()) {
        if (Engine::Camera* camera = _camera.Get()) camera->SetTargetTexture(nullptr);
        target->Release();
        Engine::Object::Destroy(target);
    }
    _renderTex.Reset(nullptr);
}
