/*
 * Builds a camera, a canvas and an image in code and puts the best-fit loading picture on them.
 * Create wires the references and then calls ShowPicture, which fetches the picture, sizes the
 * image and ends in Show, where the camera renders at once. The texture stays with the image until
 * OnDestroy hands it back to QKSplashManager.
 */
#include "screens/startup/DefaultLoadingSplash.h"

#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"
#include "engine/render/RawImage.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "screens/startup/QKSplashManager.h"

DefaultLoadingSplash* DefaultLoadingSplash::Create(Engine::GameObject* parent) {
    Engine::GameObject* object = Engine::GameObject::Create("LoadingSplash");
    if (parent) object->GetTransform()->SetParent(parent->GetTransform(), false);
    // The camera's mask lets only layer 30 through (1 << 30), so the canvas and the image below
    // need the same layer; one left on another layer would not be drawn.
    object->SetLayer(LAYER);
    auto* view = object->AddComponent<Engine::Camera>();
    view->SetOrthographic(true);
    view->SetNearClipPlane(-1000.0f);
    view->SetFarClipPlane(1000.0f);
    view->SetClearFlags(Engine::CameraClearFlags::SolidColor);
    view->SetBackgroundColor(CLEAR_COLOR);
    view->SetCullingMask(1 << LAYER);
    view->SetDepth(CAMERA_DEPTH);

    // The canvas counts in screen pixels, so the picture's size is its covering size.
    Engine::GameObject* canvasObject = Engine::GameObject::CreateUI("Canvas");
    canvasObject->GetTransform()->SetParent(object->GetTransform(), false);
    canvasObject->SetLayer(LAYER);
    auto* canvas = canvasObject->AddComponent<Engine::Canvas>();
    canvas->SetRenderMode(Engine::RenderMode::ScreenSpaceCamera);
    canvas->SetWorldCamera(view);
    canvas->SetPlaneDistance(10.0f);

    Engine::GameObject* imageObject = Engine::GameObject::CreateUI("Image");
    imageObject->GetTransform()->SetParent(canvasObject->GetTransform(), false);
    imageObject->SetLayer(LAYER);
    auto* image = imageObject->AddComponent<Engine::RawImage>();
    image->SetEnabled(false);

    auto* splash = object->AddComponent<DefaultLoadingSplash>();
    // ShowPicture and Show read these references, so they are set first.
    splash->camera = view;
    splash->imageNormal = image;
    splash->DestroyingDelay = DEFAULT_DESTROYING_DELAY;
    splash->ShowPicture();
    return splash;
}

void DefaultLoadingSplash::ShowPicture() {
    const QKSplashManager::SplashData data = QKSplashManager::GetSplashData(useLandscapeOrientation);
    if (Engine::RawImage* image = imageNormal.Get()) {
        Engine::Texture2D* texture = data.texture.Get();
        image->SetTexture(texture);
        if (auto* rect = dynamic_cast<Engine::RectTransform*>(image->GetTransform())) {
            // With equal anchors the size delta is the full size: a 1080 by 1920 picture on a 1080
            // by 2400 screen gets 1350 by 2400 and overhangs at the sides.
            rect->SetAnchorMin(Engine::Vector2(0.5f, 0.5f));
            rect->SetAnchorMax(Engine::Vector2(0.5f, 0.5f));
            rect->SetSizeDelta(data.newResolution);
            rect->SetAnchoredPosition(Engine::Vector2(0.5f, 0.5f));
        }
        image->SetEnabled(texture != nullptr);
    }
    Show();
}

void DefaultLoadingSplash::Show() {
    // Without a camera only the early frame is skipped; the base class's Show still runs.
    if (Engine::Camera* view = camera.Get()) view->Render();
    LoadingSplash::Show();
}

void DefaultLoadingSplash::OnDestroy() {
    QKSplashManager::UnloadTexture(imageNormal.Get());
    LoadingSplash::OnDestroy();
}
