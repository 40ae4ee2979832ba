/*
 * Runs a code-built scene that shows the loading picture and then hands over to the main scene.
 * Open leaves the scene name and the delay in the service state and loads the loader scene, whose
 * builder copies them into a new LoaderScreen. Its Start launches the coroutine that waits, shows
 * the picture and requests the next scene. OnDestroy releases the texture when that load removes
 * the screen.
 */
#include "screens/startup/LoaderScreen.h"

#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"
#include "engine/render/RawImage.h"
#include "engine/runtime/ServiceState.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneManager.h"
#include "screens/startup/DefaultLoadingSplash.h"
#include "screens/startup/QKSplashManager.h"

namespace {

// What the next loader scene is built with.
struct LoaderScreenState {
    std::string mainScene;
    float delayFade = 0.0f;
};

void BuildLoaderScene(Engine::Scene) {
    // The builder is given nothing but the scene, so its settings come from the state that Open
    // filled.
    const LoaderScreenState& pending = Engine::ServiceState<LoaderScreenState>();
    Engine::GameObject* object = Engine::GameObject::Create(LoaderScreen::SCENE_NAME);
    auto* view = object->AddComponent<Engine::Camera>();
    view->SetOrthographic(true);
    view->SetNearClipPlane(-1000.0f);
    view->SetFarClipPlane(1000.0f);
    view->SetClearFlags(Engine::CameraClearFlags::SolidColor);
    view->SetBackgroundColor(DefaultLoadingSplash::CLEAR_COLOR);

    Engine::GameObject* canvasObject = Engine::GameObject::CreateUI("Canvas");
    canvasObject->GetTransform()->SetParent(object->GetTransform(), false);
    auto* canvas = canvasObject->AddComponent<Engine::Canvas>();
    canvas->SetRenderMode(Engine::RenderMode::ScreenSpaceCamera);
    canvas->SetWorldCamera(view);
    canvas->SetPlaneDistance(10.0f);

    Engine::GameObject* imageObject = Engine::GameObject::CreateUI("Image");
    imageObject->GetTransform()->SetParent(canvasObject->GetTransform(), false);
    auto* image = imageObject->AddComponent<Engine::RawImage>();
    image->SetEnabled(false);

    auto* screen = object->AddComponent<LoaderScreen>();
    screen->imageNormal = image;
    screen->delayFade = pending.delayFade;
    screen->nameMainScene = pending.mainScene;
}

} // namespace

void LoaderScreen::RegisterScene() { Engine::SceneManager::RegisterScene(SCENE_NAME, BuildLoaderScene); }

bool LoaderScreen::Open(const std::string& mainScene, float delayFade) {
    // The state is written before the load, because the scene builder reads it.
    LoaderScreenState& pending = Engine::ServiceState<LoaderScreenState>();
    pending.mainScene = mainScene;
    pending.delayFade = delayFade;
    return Engine::SceneManager::LoadScene(SCENE_NAME, Engine::LoadSceneMode::Single).IsValid();
}

void LoaderScreen::Start() { StartCoroutine(ShowAndLoad()); }

void LoaderScreen::OnDestroy() { QKSplashManager::UnloadTexture(imageNormal.Get()); }

Engine::Routine LoaderScreen::ShowAndLoad() {
    // The picture is chosen after the wait, so it suits the screen size of that moment.
    co_await Engine::WaitForSeconds(delayFade);
    const QKSplashManager::SplashData data = QKSplashManager::GetSplashData(useLandscapeOrientation);
    if (Engine::RawImage* image = imageNormal.Get()) {
        Engine::Texture2D* texture = data.texture.Get();
        image->SetTexture(texture);
        if (auto* rect = dynamic_cast<Engine::RectTransform*>(image->GetTransform())) {
            // The image keeps the picture's own size here and the scale does the covering. A 1080
            // by 1920 picture on a 1080 by 2400 screen has the ratio 0.8, so the scale 1.25 brings
            // it to 1350 by 2400.
            if (texture)
                rect->SetSizeDelta(Engine::Vector2(static_cast<float>(texture->Width()), static_cast<float>(texture->Height())));
            const float scale = data.pixelsPerMeter > 0.0f ? 1.0f / data.pixelsPerMeter : 1.0f;
            rect->SetLocalScale(Engine::Vector3(scale, scale, scale));
            rect->SetAnchorMin(Engine::Vector2(0.5f, 0.5f));
            rect->SetAnchorMax(Engine::Vector2(0.5f, 0.5f));
            rect->SetAnchoredPosition(Engine::Vector2(0.5f, 0.5f));
        }
        image->SetEnabled(texture != nullptr);
    }
    // With no name the coroutine ends here and the picture stays up.
    if (nameMainScene.empty()) co_return;
    // The single load destroys this screen with its scene: nothing of it is read afterwards.
    const std::string mainScene = nameMainScene;
    Engine::SceneManager::LoadScene(mainScene, Engine::LoadSceneMode::Single);
}
