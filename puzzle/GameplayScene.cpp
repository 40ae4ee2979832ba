// The scene "Gameplay" built by code: the screen's template "Prefabs/Gameplay" (the screen
// root with its canvas and the image that shows the match, and the match world: its camera,
// background, sphere, flat puzzle, level counter, hint and skip buttons, help bar, 360 sprite
// and the tutorial's text cloud) and the piece template "Prefabs/Polygon". Every look and
// timing of the match screen is chosen here, in one place.
//
// The match world is drawn by its own camera into the screen's render texture, which the
// canvas shows full screen through the world camera; the world lies far from the world
// camera's view so that camera neither draws it nor hits its colliders.
#include <span>
#include <string>

#include "artworks/photo/PhotoImportPage.h"
#include "engine/gestures/PressGesture.h"
#include "engine/gestures/TransformGesture.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/AssetCreation.h"
#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"
#include "engine/render/CanvasScaler.h"
#include "engine/render/Font.h"
#include "engine/render/Image.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PostProcessing.h"
#include "engine/render/RawImage.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/runtime/ServiceState.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Template.h"
#include "engine/scene/Transform.h"
#include "puzzle/Gameplay.h"
#include "puzzle/Polygon.h"
#include "puzzle/PostProcessingController.h"
#include "puzzle/Puzzle.h"
#include "puzzle/ResultCollectAnimation.h"
#include "puzzle/SphereObject.h"
#include "puzzle/TransformGestureTarget.h"
#include "ui/Button.h"
#include "ui/MultiplyLocalized.h"
#include "ui/ProgressBarLinear.h"
#include "ui/TextLabel.h"
#include "ui/WidgetSprites.h"

namespace {

// The current runtime's profile of the sphere camera.
struct SphereProfileSlot {
    Engine::Ref<Engine::PostProcessingProfile> profile;
};

using Engine::Color;
using Engine::Vector2;
using Engine::Vector3;

// ---------------------------------------------------------------------------------------
// The look and the timings of the match screen
// ---------------------------------------------------------------------------------------

namespace Look {
constexpr const char* SCREEN_TEMPLATE = "Prefabs/Gameplay";
constexpr const char* POLYGON_TEMPLATE = "Prefabs/Polygon";
constexpr const char* FONT = "Fonts/PT_Sans-Bold";
// The reference screen the match is laid out on, in world units.
constexpr float SCREEN_WIDTH = 1080.0f;
constexpr float SCREEN_HEIGHT = 1920.0f;
// Where the match world lies: far outside the world camera's few units of view.
const Vector3 WORLD_ORIGIN(0.0f, -100000.0f, 0.0f);
constexpr float CAMERA_DISTANCE = 1500.0f;
constexpr float CAMERA_FAR = 3000.0f;
constexpr float CAMERA_DEPTH = -1.0f;
// The sphere camera's colour fringes: ramped in while the sphere is set up, out at the autocomplete.
constexpr float ABERRATION_RAMP_TIME = 0.8f;
constexpr float ABERRATION_INTENSITY = 0.15f;
constexpr float BACKGROUND_DEPTH = 1000.0f;
// Covers wider and taller screens than the reference too.
constexpr float BACKGROUND_SIZE = 4000.0f;
const Vector3 LEVEL_COUNTER_POSITION(0.0f, 800.0f, -50.0f);
const Vector2 LEVEL_COUNTER_SIZE(240.0f, 110.0f);
constexpr int LEVEL_COUNTER_FONT = 64;
const Vector3 HINT_BUTTON_POSITION(-300.0f, -820.0f, -50.0f);
const Vector3 SKIP_BUTTON_POSITION(300.0f, -820.0f, -50.0f);
const Vector2 BUTTON_SIZE(320.0f, 140.0f);
constexpr int BUTTON_FONT = 56;
const Vector3 HELP_BAR_POSITION(0.0f, -660.0f, -50.0f);
const Vector2 HELP_BAR_SIZE(720.0f, 36.0f);
const Vector3 SPRITE_360_POSITION(0.0f, -540.0f, -60.0f);
constexpr float SPRITE_360_SCALE = 4.0f;
// The flat picture's touch area: the picture's reference size, a unit in front of the
// sphere's own collider so that touches on the picture reach its pan and zoom (and, through
// the sphere above it, still turn the sphere).
const Vector2 PUZZLE_TOUCH_SIZE(900.0f, 900.0f);
constexpr float PUZZLE_TOUCH_DEPTH = -1.0f;
const Vector3 CLOUD_POSITION(0.0f, 640.0f, -60.0f);
constexpr float CLOUD_LINE_GAP = 70.0f;
constexpr int CLOUD_FONT = 52;
const Color TEXT_COLOR(1.0f, 1.0f, 1.0f, 1.0f);
const Color BUTTON_COLOR(1.0f, 1.0f, 1.0f, 1.0f);
const Color COUNTER_BACKING_COLOR(1.0f, 1.0f, 1.0f, 1.0f);
const Color COUNTER_TEXT_COLOR(0.15f, 0.15f, 0.2f, 1.0f);
const Color HELP_BAR_BACK_COLOR(0.0f, 0.0f, 0.0f, 0.35f);
const Color HELP_BAR_FILL_COLOR(1.0f, 0.85f, 0.3f, 1.0f);

// The screen's editor values.
constexpr float TIME_FOR_HINT_AVAILABILITY = 25.0f;
constexpr float HINT_BUTTON_AVAILABILITY_TIME = 0.5f;
constexpr float HINT_BUTTON_DISAVAILABILITY_TIME = 0.3f;
constexpr float SKIP_BUTTON_AVAILABILITY_TIME = 0.5f;
constexpr float LEVEL_COUNTER_AVAILABILITY_TIME = 0.4f;
constexpr float HARD_MODE_COEFFICIENT = 1.0f;
// In hard mode the coefficient grows from 1 to 1.5 as the player completes the catalogue.
const Engine::AnimationCurve HARD_MODE_CURVE = Engine::AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 1.5f);
const Engine::AnimationCurve FADE_CURVE = Engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);

// The completion animation's editor values.
const Engine::AnimationCurve SHAKE_CURVE = Engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 0.0f);
const Engine::AnimationCurve BLOW_CURVE = Engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
const Engine::AnimationCurve COLLAPSE_CURVE = Engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
} // namespace Look

// ---------------------------------------------------------------------------------------
// Helpers
// ---------------------------------------------------------------------------------------

// One white pixel as a sprite of one unit, made once per run.
struct WhiteSpriteState {
    Engine::Ref<Engine::Sprite> sprite;
};

Engine::Sprite* WhiteSprite() {
    WhiteSpriteState& state = Engine::ServiceState<WhiteSpriteState>();
    if (!state.sprite) {
        auto* texture = Engine::CreateAsset<Engine::Texture2D>(1, 1);
        const Color white(1, 1, 1, 1);
        texture->SetPixels(std::span<const Color>(&white, 1));
        texture->Apply();
        state.sprite.Reset(Engine::Sprite::Create(texture, Engine::Rect(0, 0, 1, 1), Vector2(0.5f, 0.5f), 1.0f));
    }
    return state.sprite.Get();
}

// The match's font, loaded once per run: without a holder between two matches the asset sweep
// of the scene change frees it, and every match would read and open the font file again.
struct MatchFontState {
    Engine::Ref<Engine::Font> font;
};

Engine::Font* MatchFont() {
    MatchFontState& state = Engine::ServiceState<MatchFontState>();
    if (!state.font) state.font.Reset(Engine::Font::Load(Look::FONT));
    return state.font.Get();
}

Engine::GameObject* Child(Engine::Transform* parent, const std::string& name, const Vector3& position = Vector3()) {
    Engine::GameObject* object = Engine::GameObject::Create(name);
    object->GetTransform()->SetParent(parent, false);
    object->GetTransform()->SetLocalPosition(position);
    return object;
}

Engine::SpriteRenderer* AddSprite(Engine::GameObject* object, Engine::Sprite* sprite, const Color& color, int order) {
    auto* renderer = object->AddComponent<Engine::SpriteRenderer>();
    renderer->SetSprite(sprite);
    renderer->SetColor(color);
    renderer->SetSortingOrder(order);
    return renderer;
}

// A rounded box of the widgets' frame, sliced to `size`.
Engine::SpriteRenderer* AddFrame(Engine::GameObject* object, const Vector2& size, const Color& color, int order) {
    Engine::SpriteRenderer* renderer = AddSprite(object, Ui::WidgetSprite("frame"), color, order);
    renderer->SetDrawMode(Engine::SpriteDrawMode::Sliced);
    renderer->SetSize(size);
    return renderer;
}

TextLabel* AddLabel(Engine::GameObject* object, const std::string& text, int size, int order) {
    auto* label = object->AddComponent<TextLabel>();
    label->SetFont(MatchFont());
    label->SetFontSize(size);
    label->SetHorizontal(TextLabel::HorizontalAlignment::Center);
    label->SetVertical(TextLabel::VerticalAlignment::Center);
    label->SetColor(Look::TEXT_COLOR);
    label->SetSortingOrder(order);
    label->SetText(text);
    return label;
}

// A button of the match: a frame with a caption, touched through its box.
SpritedButton MakeButton(Engine::Transform* parent, const std::string& name, const std::string& caption, const Vector3& position) {
    Engine::GameObject* object = Child(parent, name, position);
    object->AddComponent<Engine::BoxCollider2D>()->SetSize(Look::BUTTON_SIZE);
    Engine::SpriteRenderer* sprite = AddFrame(object, Look::BUTTON_SIZE, Look::BUTTON_COLOR, 20);
    Engine::GameObject* text = Child(object->GetTransform(), "Caption", Vector3(0, 0, -1));
    TextLabel* label = AddLabel(text, caption, Look::BUTTON_FONT, 21);
    label->SetColor(Color(0.15f, 0.15f, 0.2f, 1.0f));
    SpritedButton button;
    button.button.Reset(object->AddComponent<Button>());
    button.buttonSprite.Reset(sprite);
    return button;
}

// The help bar: a back sprite and a fill image on a canvas of its own in the match world.
ProgressBarLinear* MakeHelpBar(Engine::Transform* parent) {
    Engine::GameObject* object = Engine::GameObject::CreateUI("HelpBar");
    object->GetTransform()->SetParent(parent, false);
    object->GetTransform()->SetLocalPosition(Look::HELP_BAR_POSITION);
    auto* rect = static_cast<Engine::RectTransform*>(object->GetTransform());
    rect->SetSizeDelta(Look::HELP_BAR_SIZE);
    auto* canvas = object->AddComponent<Engine::Canvas>();
    canvas->SetRenderMode(Engine::RenderMode::WorldSpace);
    canvas->SetSortingOrder(30);
    auto* bar = object->AddComponent<ProgressBarLinear>();

    Engine::GameObject* back = Child(object->GetTransform(), "Back", Vector3(0, 0, 1));
    bar->backSprite.Reset(AddFrame(back, Look::HELP_BAR_SIZE + Vector2(16, 16), Look::HELP_BAR_BACK_COLOR, 29));

    Engine::GameObject* fill = Engine::GameObject::CreateUI("Fill");
    fill->GetTransform()->SetParent(object->GetTransform(), false);
    auto* fillRect = static_cast<Engine::RectTransform*>(fill->GetTransform());
    fillRect->SetAnchorMin(Vector2(0, 0));
    fillRect->SetAnchorMax(Vector2(1, 1));
    fillRect->SetSizeDelta(Vector2(0, 0));
    auto* image = fill->AddComponent<Engine::Image>();
    image->SetSprite(WhiteSprite());
    image->SetType(Engine::ImageType::Filled);
    image->SetFillMethod(Engine::FillMethod::Horizontal);
    image->SetColor(Look::HELP_BAR_FILL_COLOR);
    bar->fillImage.Reset(image);
    return bar;
}

// ---------------------------------------------------------------------------------------
// The templates
// ---------------------------------------------------------------------------------------

void BuildPolygon(Engine::GameObject& root) {
    auto* filter = root.AddComponent<Engine::MeshFilter>();
    auto* renderer = root.AddComponent<Engine::MeshRenderer>();
    auto* piece = root.AddComponent<Polygon>();
    piece->filter.Reset(filter);
    piece->meshRenderer.Reset(renderer);
}

// The sphere with its gesture, completion animation, turning child and picture root; the
// flat puzzle sits in the picture root.
SphereObject* MakeSphere(Engine::Transform* world, Puzzle*& puzzle) {
    Engine::GameObject* object = Child(world, "Sphere");
    object->AddComponent<Engine::BoxCollider2D>()->SetSize(Vector2(Look::SCREEN_WIDTH, Look::SCREEN_HEIGHT));
    auto* gesture = object->AddComponent<Engine::TransformGesture>();
    gesture->SetType(Engine::TransformType::Translation);
    auto* collect = object->AddComponent<ResultCollectAnimation>();
    collect->shakeXCurve = Look::SHAKE_CURVE;
    collect->shakeYCurve = Look::SHAKE_CURVE;
    collect->blowCurve = Look::BLOW_CURVE;
    collect->collapseCurve = Look::COLLAPSE_CURVE;
    auto* sphere = object->AddComponent<SphereObject>();
    Engine::GameObject* turning = Child(object->GetTransform(), "SphereTransform");
    Engine::GameObject* picture = Child(object->GetTransform(), "PuzzleRoot");
    sphere->transformGesture.Reset(gesture);
    sphere->sphereTransform.Reset(turning->GetTransform());
    sphere->puzzleRoot.Reset(picture->GetTransform());
    sphere->resultAnimation.Reset(collect);
    sphere->polygonPrefab.Reset(Engine::Template::Find(Look::POLYGON_TEMPLATE));

    Engine::GameObject* flat = Child(picture->GetTransform(), "Puzzle");
    flat->AddComponent<Engine::MeshFilter>();
    flat->AddComponent<Engine::MeshRenderer>();
    puzzle = flat->AddComponent<Puzzle>();
    return sphere;
}

// The pan and zoom of the flat picture: a drag-and-pinch and a tap gesture on the picture,
// read through the match camera, over a touch area that moves and scales with the picture.
void AddPanAndZoom(Puzzle* puzzle, Engine::Camera* camera) {
    Engine::GameObject* view = puzzle->GetGameObject();
    Engine::GameObject* area = Child(view->GetTransform(), "TouchArea", Vector3(0, 0, Look::PUZZLE_TOUCH_DEPTH));
    auto* collider = area->AddComponent<Engine::BoxCollider2D>();
    collider->SetSize(Look::PUZZLE_TOUCH_SIZE);
    auto* target = view->AddComponent<TransformGestureTarget>();
    target->Touch.Reset(view->AddComponent<Engine::TransformGesture>());
    target->Tap.Reset(view->AddComponent<Engine::TapGesture>());
    target->Collider.Reset(collider);
    target->ViewCamera.Reset(camera);
    puzzle->GestureTarget.Reset(target);
}

void BuildScreen(Engine::GameObject& root) {
    auto* screen = root.AddComponent<Gameplay>();

    // The canvas that shows the match world's picture over the whole screen.
    Engine::GameObject* canvasObject = Engine::GameObject::CreateUI("Canvas");
    canvasObject->GetTransform()->SetParent(root.GetTransform(), false);
    screen->Canvas.Reset(canvasObject->AddComponent<Engine::Canvas>());
    screen->CanvasScaler.Reset(canvasObject->AddComponent<Engine::CanvasScaler>());
    screen->Reset();
    Engine::GameObject* imageObject = Engine::GameObject::CreateUI("RenderImage");
    imageObject->GetTransform()->SetParent(canvasObject->GetTransform(), false);
    auto* imageRect = static_cast<Engine::RectTransform*>(imageObject->GetTransform());
    imageRect->SetAnchorMin(Vector2(0, 0));
    imageRect->SetAnchorMax(Vector2(1, 1));
    imageRect->SetSizeDelta(Vector2(0, 0));
    screen->renderImage.Reset(imageObject->AddComponent<Engine::RawImage>());

    // The match world.
    Engine::GameObject* worldObject = Child(root.GetTransform(), "Match");
    worldObject->GetTransform()->SetPosition(Look::WORLD_ORIGIN);
    Engine::Transform* world = worldObject->GetTransform();

    Engine::GameObject* cameraObject = Child(world, "PostProcessingCamera", Vector3(0, 0, -Look::CAMERA_DISTANCE));
    auto* camera = cameraObject->AddComponent<Engine::Camera>();
    camera->SetOrthographic(true);
    camera->SetOrthographicSize(Look::SCREEN_HEIGHT * 0.5f);
    camera->SetFarClipPlane(Look::CAMERA_FAR);
    camera->SetNearClipPlane(1.0f);
    camera->SetDepth(Look::CAMERA_DEPTH);
    camera->SetClearFlags(Engine::CameraClearFlags::SolidColor);
    camera->SetBackgroundColor(Color(0, 0, 0, 1));
    screen->postProcessingCamera.Reset(camera);
    // One profile serves every match of the runtime; the ramp of the next match starts from
    // where the last one left the intensity.
    Engine::Ref<Engine::PostProcessingProfile>& sphereProfile = Engine::ServiceState<SphereProfileSlot>().profile;
    if (!sphereProfile) sphereProfile.Reset(Engine::PostProcessingProfile::Create("SphereProfile"));
    cameraObject->AddComponent<Engine::PostProcessingBehaviour>()->SetProfile(sphereProfile.Get());
    auto* aberration = cameraObject->AddComponent<PostProcessingController>();
    aberration->postProcessingProfile.Reset(sphereProfile.Get());
    aberration->availabilityTime = Look::ABERRATION_RAMP_TIME;
    aberration->unavailabilityTime = Look::ABERRATION_RAMP_TIME;
    aberration->aberrationCoefficient = Look::ABERRATION_INTENSITY;

    Engine::GameObject* background = Child(world, "Background", Vector3(0, 0, Look::BACKGROUND_DEPTH));
    background->GetTransform()->SetLocalScale(Vector3(Look::BACKGROUND_SIZE, Look::BACKGROUND_SIZE, 1));
    screen->backgroundColorSprite.Reset(AddSprite(background, WhiteSprite(), Color(0.2f, 0.3f, 0.5f, 1.0f), -100));

    Puzzle* puzzle = nullptr;
    SphereObject* sphere = MakeSphere(world, puzzle);
    AddPanAndZoom(puzzle, camera);
    screen->sphereObject.Reset(sphere);
    screen->puzzle.Reset(puzzle);
    screen->targetTransform.Reset(sphere->SphereTransform());

    Engine::GameObject* counterRoot = Child(world, "LevelCounter", Look::LEVEL_COUNTER_POSITION);
    screen->levelCounterRoot.Reset(counterRoot->GetTransform());
    screen->levelCounterSprite.Reset(AddFrame(counterRoot, Look::LEVEL_COUNTER_SIZE, Look::COUNTER_BACKING_COLOR, 10));
    TextLabel* number = AddLabel(Child(counterRoot->GetTransform(), "Number", Vector3(0, 0, -1)), "1", Look::LEVEL_COUNTER_FONT, 11);
    number->SetColor(Look::COUNTER_TEXT_COLOR);
    screen->levelCounter.Reset(number);

    screen->hintButton = MakeButton(world, "HintButton", "Hint", Look::HINT_BUTTON_POSITION);
    screen->skipButton = MakeButton(world, "SkipButton", "Skip", Look::SKIP_BUTTON_POSITION);
    // Both come in from transparent.
    for (SpritedButton* button : {&screen->hintButton, &screen->skipButton}) {
        button->ButtonSprite()->SetColor(Color(1, 1, 1, 0));
        for (const auto& label : button->ChildrenTexts())
            if (TextLabel* text = label.Get()) text->SetColor(Color(0.15f, 0.15f, 0.2f, 0.0f));
    }

    ProgressBarLinear* bar = MakeHelpBar(world);
    bar->GetGameObject()->SetActive(false);
    screen->completeProgressBar.Reset(bar);
    screen->frame.Reset(bar->GetTransform());

    Engine::GameObject* sprite360 = Child(world, "Sprite360", Look::SPRITE_360_POSITION);
    sprite360->GetTransform()->SetLocalScale(Vector3(Look::SPRITE_360_SCALE, Look::SPRITE_360_SCALE, 1));
    screen->sprite360.Reset(AddSprite(sprite360, Ui::WidgetSprite("spark"), Color(1, 1, 1, 0), 40));

    Engine::GameObject* cloud = Child(world, "MagicCloud", Look::CLOUD_POSITION);
    auto* localized = cloud->AddComponent<MultiplyLocalized>();
    for (int line = 0; line < 2; ++line) {
        Engine::GameObject* text = Child(cloud->GetTransform(), "Line" + std::to_string(line + 1),
                                         Vector3(0, Look::CLOUD_LINE_GAP * (0.5f - static_cast<float>(line)), 0));
        TextLabel* label = AddLabel(text, "", Look::CLOUD_FONT, 41);
        label->SetColor(Color(1, 1, 1, 0));
        localized->Labels.emplace_back(label);
    }
    screen->magicCloudMultiplyLocalized.Reset(localized);

    screen->timeForHintAvailability = Look::TIME_FOR_HINT_AVAILABILITY;
    screen->hintButtonAvailabilityTime = Look::HINT_BUTTON_AVAILABILITY_TIME;
    screen->hintButtonDisavailabilityTime = Look::HINT_BUTTON_DISAVAILABILITY_TIME;
    screen->hintButtonAvailabilityCurve = Look::FADE_CURVE;
    screen->availableHintColor = Look::BUTTON_COLOR;
    screen->skipButtonAvailabilityTime = Look::SKIP_BUTTON_AVAILABILITY_TIME;
    screen->animationCurveForSkip = Look::FADE_CURVE;
    screen->colorForSkipButton = Look::BUTTON_COLOR;
    screen->levelCounterAvailabilityTime = Look::LEVEL_COUNTER_AVAILABILITY_TIME;
    screen->hardModeCoefficient = Look::HARD_MODE_COEFFICIENT;
    screen->hardModeCurve = Look::HARD_MODE_CURVE;
}

} // namespace

void Gameplay::RegisterScene() {
    Engine::Template::Register(Look::POLYGON_TEMPLATE, BuildPolygon);
    Engine::Template::Register(Look::SCREEN_TEMPLATE, BuildScreen);
    Engine::SceneManager::RegisterScene(SCENE_NAME, [](Engine::Scene) {
        Engine::GameObject* screen = Engine::GameObject::Instantiate(Engine::Template::Find(Look::SCREEN_TEMPLATE));
        screen->SetName(SCENE_NAME);
    });
    // A puzzle made on the photo page plays as a match here.
    PhotoImportPage::SetMatchStarter(&Gameplay::Switch);
}
