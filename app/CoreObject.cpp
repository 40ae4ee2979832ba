#include "app/CoreObject.h"

#include "animation/AnimationRegistration.h"
#include "app/AppDelegate.h"
#include "artworks/ArtworksRegistration.h"
#include "common/CommonRegistration.h"
#include "devtools/DevtoolsRegistration.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"
#include "engine/render/Image.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Template.h"
#include "engine/scene/Transform.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/StandardInput.h"
#include "framework/FrameworkRegistration.h"
#include "framework/core/Game.h"
#include "framework/core/GameAudioAssets.h"
#include "framework/scenes/TransactionScreen.h"
#include "platform/PlatformRegistration.h"
#include "platform/location/QKInternetReachabilityManager.h"
#include "progress/ProgressRegistration.h"
#include "puzzle/PuzzleRegistration.h"
#include "screens/startup/DefaultLoadingSplash.h"
#include "screens/ScreensRegistration.h"
#include "storage/StorageRegistration.h"
#include "ui/Background.h"
#include "ui/UiRegistration.h"

namespace Velmora {

namespace {

const Engine::Color BACKGROUND(0.11f, 0.13f, 0.18f, 1.0f);
constexpr float DIALOG_CAMERA_DEPTH = 10.0f;
// Screen canvases sit in the camera's own plane (plane distance 0) and dialog canvases behind
// it (Game::DialogsDepthShift, -50): the cameras see from well behind themselves.
constexpr float CAMERA_NEAR = -1000.0f;
constexpr float CAMERA_FAR = 1000.0f;

// Above every scene and dialog: the fade (the loading picture draws with its own camera after
// every other); the system's
// own popups lie above both.
constexpr int FADE_SORTING_ORDER = 30000;

// A child of `parent` with an overlay canvas of its own and one image stretched over the
// whole screen in `color`.
Engine::Image* AddFullScreenImage(Engine::GameObject& parent, const char* name, int sortingOrder, const Engine::Color& color) {
    Engine::GameObject* layer = Engine::GameObject::CreateUI(name);
    layer->GetTransform()->SetParent(parent.GetTransform(), false);
    auto* canvas = layer->AddComponent<Engine::Canvas>();
    canvas->SetRenderMode(Engine::RenderMode::ScreenSpaceOverlay);
    canvas->SetSortingOrder(sortingOrder);
    Engine::GameObject* picture = Engine::GameObject::CreateUI("Image");
    auto* rect = static_cast<Engine::RectTransform*>(picture->GetTransform());
    rect->SetParent(layer->GetTransform(), false);
    rect->SetAnchorMin(Engine::Vector2(0.0f, 0.0f));
    rect->SetAnchorMax(Engine::Vector2(1.0f, 1.0f));
    rect->SetSizeDelta(Engine::Vector2(0.0f, 0.0f));
    auto* image = picture->AddComponent<Engine::Image>();
    image->SetColor(color);
    return image;
}

Engine::Camera* AddCamera(Engine::GameObject& object, Engine::CameraClearFlags clear, float depth) {
    auto* camera = object.AddComponent<Engine::Camera>();
    camera->SetOrthographic(true);
    camera->SetClearFlags(clear);
    camera->SetBackgroundColor(BACKGROUND);
    camera->SetDepth(depth);
    camera->SetNearClipPlane(CAMERA_NEAR);
    camera->SetFarClipPlane(CAMERA_FAR);
    return camera;
}

void BuildCore(Engine::GameObject& root) {
    root.SetTag("MainCamera");
    root.GetTransform()->SetPosition(Engine::Vector3(0.0f, 0.0f, -10.0f));
    Engine::Camera* world = AddCamera(root, Engine::CameraClearFlags::SolidColor, 0.0f);

    Engine::GameObject* dialogObject = Engine::GameObject::Create("DialogCamera");
    dialogObject->GetTransform()->SetParent(root.GetTransform(), false);
    Engine::Camera* dialog = AddCamera(*dialogObject, Engine::CameraClearFlags::Depth, DIALOG_CAMERA_DEPTH);
    dialog->SetCullingMask(~(1 << Background::LAYER));

    // The touch-input module the root's input lock switches; gestures see no touch without it.
    root.AddComponent<Engine::StandardInput>();
    // The UI's half of the input lock.
    root.AddComponent<Engine::EventSystem>();
    // The delegate goes first: the root takes it from its object when it registers.
    root.AddComponent<AppDelegate>();

    // The fade of scene switches starts uncovered.
    auto* fade = root.AddComponent<TransactionScreen>();
    fade->showColor = BACKGROUND;
    fade->hideColor = Engine::Color(BACKGROUND.r, BACKGROUND.g, BACKGROUND.b, 0.0f);
    fade->fadeSprite.Reset(AddFullScreenImage(root, "TransactionScreen", FADE_SORTING_ORDER, fade->hideColor));

    // The loading picture covers the screen from the first frame until start-up removes it.
    LoadingSplash* splash = DefaultLoadingSplash::Create(&root);

    Game* game = root.AddComponent<Game>();
    game->WorldCamera.Reset(world);
    game->DialogCamera.Reset(dialog);
    game->transactionScreen.Reset(fade);
    game->LoadingSplash.Reset(splash);
    // The sound manager lives with the core object for the whole run.
    CreateGameSoundManager(root.GetTransform());
    // The reachability watch polls for the whole run, so the consent flow can follow it.
    root.AddComponent<QKInternetReachabilityManager>();
}

} // namespace

// Each folder registers what it owns, in rank order inside its layer.
void RegisterFrameworkLayer() {
    Cairn::RegisterCommon();
    Cairn::RegisterFramework();
    Cairn::RegisterStorage();
    Cairn::RegisterAnimation();
}

void RegisterGameLayer() {
    RegisterPlatform();
    RegisterUi();
    RegisterArtworks();
    RegisterProgress();
    RegisterPuzzle();
    RegisterScreens();
    RegisterDevtools();
}

void RegisterCoreTemplate() { Engine::Template::Register(CORE_TEMPLATE_PATH, BuildCore); }

void InstantiateCore() {
    // The background comes first: it is listening for the theme and the launch before the
    // core object's root launches and the start-up loads the player file.
    if (!Background::Instance()) Engine::GameObject::Instantiate(Engine::Template::Find(Background::TEMPLATE));
    Engine::GameObject::Instantiate(Engine::Template::Find(CORE_TEMPLATE_PATH));
}

} // namespace Velmora
