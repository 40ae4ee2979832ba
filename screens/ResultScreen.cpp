/*
 * Builds the scene shown over a finished match and runs it from the moment it loads to its close.
 * On a won match the load starts a chain: title and level bar fade in, the bar fills, gems are
 * paid on a rewarded match, then the buttons appear and the pending in transition is ended.
 * Closing first marks the artwork complete, then goes through an interstitial to the unload. The
 * flags for open, closing and capturing are shared by these paths and drop presses that come at
 * the wrong time. The sharing buttons go through one capture step that keeps its image for later
 * presses. Callbacks that may run after the screen has gone hold a Ref to it and check it first.
 */
#include "screens/ResultScreen.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "animation/actions/ColorActions.h"
#include "animation/animated/AnimatedObjectsController.h"
#include "animation/eases/EaseCurve.h"
#include "animation/targets/BaseSpriteTargetExtension.h"
#include "animation/targets/GraphicTargetExtension.h"
#include "animation/tweens/Delay.h"
#include "animation/tweens/Invoke.h"
#include "animation/tweens/Sequence.h"
#include "artworks/catalogue/ArtworkData.h"
#include "artworks/catalogue/ArtworksLibrary.h"
#include "artworks/catalogue/ArtworksLibraryWorkspace.h"
#include "common/helpers/CustomDebug.h"
#include "engine/core/Log.h"
#include "engine/localization/LocalizationManager.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/AssetCreation.h"
#include "engine/app/Screen.h"
#include "engine/render/Canvas.h"
#include "engine/render/CanvasScaler.h"
#include "engine/render/Font.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/runtime/ServiceState.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"
#include "framework/core/Game.h"
#include "framework/profiles/AppProfile.h"
#include "framework/scenes/SceneManager.h"
#include "framework/scenes/SelfAnimatibleInTransition.h"
#include "framework/scenes/SelfAnimatibleOutTransition.h"
#include "framework/time/GameScheduler.h"
#include "platform/activity/QKApplicationStateRegister.h"
#include "platform/vibration/QKVibrationManager.h"
#include "progress/AdvertisingManager.h"
#include "progress/AnalyticsKeys.h"
#include "progress/GameSettings.h"
#include "progress/StatisticsManager.h"
#include "progress/achievements/AchievementsScreen.h"
#include "puzzle/Gameplay.h"
#include "puzzle/SphereObject.h"
#include "screens/Album.h"
#include "screens/Screenshoter.h"
#include "screens/UniversalScreen.h"
#include "screens/dialogs/PermissionDialog.h"
#include "screens/dialogs/RateUsDialog.h"
#include "storage/savedata/Player.h"
#include "ui/Button.h"
#include "ui/Localized.h"
#include "ui/PopupMessage.h"
#include "ui/ProgressBarLinear.h"
#include "ui/SphereSettings.h"
#include "ui/TextLabel.h"
#include "ui/WidgetSprites.h"

namespace {

using Engine::Color;
using Engine::Vector2;
using Engine::Vector3;

// The look of the screen, laid out on the 1080 by 1920 reference canvas: the finished picture
// stays in the middle (the match screen shows it), the level label and the title above it,
// the level bar under it, then the close button, the share frame and the bottom row.
namespace Look {
// Positions are measured from the centre of the canvas with y upwards, so on the 1920-high
// reference the visible range runs from -960 to 960.
constexpr const char* FONT = "Fonts/PT_Sans-Bold";
const Color TEXT_COLOR(1.0f, 1.0f, 1.0f, 1.0f);
const Color BUTTON_COLOR(1.0f, 1.0f, 1.0f, 1.0f);
const Color BUTTON_TEXT_COLOR(0.15f, 0.15f, 0.2f, 1.0f);
const Color BAR_BACK_COLOR(0.0f, 0.0f, 0.0f, 0.6f);
const Color BAR_FILL_COLOR(1.0f, 0.85f, 0.3f, 1.0f);
const Vector3 LEVEL_LABEL_POSITION(0.0f, 720.0f, 0.0f);
constexpr int LEVEL_FONT = 52;
const Vector3 TITLE_POSITION(0.0f, 620.0f, 0.0f);
constexpr int TITLE_FONT = 72;
// The bar has a size but no position here, because InitializeProgressBar works out its height from
// the picture and the close button on every load.
const Vector2 BAR_SIZE(640.0f, 44.0f);
// The bar is 640 wide and so ends at x = 320; the gem's centre lies 40 beyond its right end.
constexpr float BAR_GEM_X = 360.0f;
constexpr int BAR_FONT = 34;
// With a height of 140 the button spans y from -670 to -530. Its upper edge is one of the two
// heights the level bar is centred between, so moving the button moves the bar too.
const Vector3 NEXT_BUTTON_POSITION(0.0f, -600.0f, 0.0f);
const Vector2 NEXT_BUTTON_SIZE(420.0f, 140.0f);
constexpr int NEXT_BUTTON_FONT = 60;
// Buttons 110 high put this row between -815 and -705, clear of the close button above it, which
// ends at -670.
constexpr float SHARE_ROW_Y = -760.0f;
const Vector2 SHARE_BUTTON_SIZE(300.0f, 110.0f);
// Half the distance between the two button centres: with a width of 300 they cover 20 to 320 on
// either side, leaving a gap of 40 in the middle.
constexpr float SHARE_BUTTON_X = 170.0f;
// The row spans -935 to -835, which leaves 20 to the sharing row above and 25 to the lower edge of
// the reference canvas.
constexpr float BOTTOM_ROW_Y = -885.0f;
const Vector2 BOTTOM_BUTTON_SIZE(300.0f, 100.0f);
// The side buttons cover 180 to 480 and the middle one ends at 150, so the gaps are 30 wide and 60
// is left to the edge of the 1080-wide canvas.
constexpr float BOTTOM_BUTTON_X = 330.0f;
constexpr int SMALL_BUTTON_FONT = 40;
// The square the screenshot frames, in the match world's units: the finished picture.
const Vector2 SCREENSHOT_AREA(1000.0f, 1000.0f);
// Depth is counted from the match camera's position, where FrameThePicture puts the screenshot
// camera, so the picture has to lie within this distance of it to be filmed.
constexpr float SCREENSHOT_CAMERA_FAR = 3000.0f;
// Button captions.
constexpr const char* NEXT_KEY = "Result.Button.Next";
constexpr const char* SHARE_KEY = "Result.Button.Share";
constexpr const char* SAVE_KEY = "Result.Button.Save";
constexpr const char* INSTAGRAM_KEY = "Result.Button.Instagram";
constexpr const char* ALBUM_KEY = "Result.Button.Album";
constexpr const char* ACHIEVEMENTS_KEY = "Result.Button.Achievements";
} // namespace Look

constexpr const char* ADDED_TO_LIBRARY_KEY = "Result.AddedToLibrary";
constexpr const char* FAILED_TO_ADD_TO_LIBRARY_KEY = "Result.FailedToAddToLibrary";
// Shown by both result handlers when the platform refuses access, whether the picture was shared
// or saved to the gallery.
constexpr const char* PHOTO_WRITE_PERMISSION_KEY = "Permission.PhotoWrite";
// Presses of the sharing buttons closer than this (real seconds) to the last accepted one
// are dropped.
constexpr double SHARE_PRESS_INTERVAL = 1.0;

// Touch is switched off on load, on close and when another scene is opened over this one, and
// comes back when a fade of the close button or an unload has finished. Without a Game the call
// does nothing.
void SetActiveTouch(bool value) {
    if (Game* game = Game::Instance()) game->SetActiveTouch(value);
}

void Vibrate() { QKVibrationManager::PlayVibration(VibrationType::ImpactMedium); }

// A colour tween whose progress follows the curve. The curve is copied, so the tween does not
// depend on the lifetime of the caller's one.
std::shared_ptr<Tween::TweenInterval> EasedColor(const Color& color, float time, const Engine::AnimationCurve& curve) {
    return std::make_shared<Tween::EaseCurve>(std::make_shared<Engine::AnimationCurve>(curve),
                                              std::make_shared<Tween::ColorTo>(color, time));
}

// The last step of a tween sequence. An empty function is allowed, so callers can pass {} when
// they have nothing to run afterwards.
auto Then(std::function<void()> action) {
    return std::make_shared<Tween::InvokeAction<>>([action = std::move(action)] {
        if (action) action();
    });
}

Color WithAlpha(Color color, float alpha) {
    color.a = alpha;
    return color;
}

// A count the screen takes remainders by: below 1 it counts as 1.
int AtLeastOne(int value, const char* name) {
    // The results are used as divisors of %, where 0 would be undefined behaviour, so a setting of
    // 0 or below is raised to 1 and a warning names it.
    if (value >= 1) return value;
    CustomDebug::LogWarning(std::string("ResultScreen: GameSettings.") + name + " " + std::to_string(value) + " counts as 1");
    return 1;
}

// ---- the scene built by code ------------------------------------------------------------

// One white pixel as a sprite of one unit, made once per run: the bar's fill.
struct WhitePixel {
    Engine::Ref<Engine::Sprite> sprite;
};

// The sprite is kept in the service state and built again if that reference is empty. A pivot of
// 0.5 centres it, and one pixel per unit gives the single pixel its size of one unit.
Engine::Sprite* WhiteSprite() {
    WhitePixel& state = Engine::ServiceState<WhitePixel>();
    if (!state.sprite) {
        auto* texture = Engine::CreateAsset<Engine::Texture2D>(1, 1);
        const Color white(1, 1, 1, 1);
        texture->SetPixels(std::span<const Color>(&white, 1));
        texture->Apply();
        state.sprite.Reset(Engine::Sprite::Create(texture, Engine::Rect(0, 0, 1, 1), Vector2(0.5f, 0.5f), 1.0f));
    }
    return state.sprite.Get();
}

Engine::GameObject* Child(Engine::Transform* parent, const std::string& name, const Vector3& position = Vector3()) {
    Engine::GameObject* object = Engine::GameObject::CreateUI(name);
    // The parent is set without keeping the world position, so the position given next is plain
    // local space whatever the parent's place or scale.
    object->GetTransform()->SetParent(parent, false);
    object->GetTransform()->SetLocalPosition(position);
    return object;
}

TextLabel* AddLabel(Engine::GameObject* object, int fontSize, const Color& color) {
    auto* label = object->AddComponent<TextLabel>();
    label->SetFont(Engine::Font::Load(Look::FONT));
    label->SetColor(color);
    label->SetFontSize(fontSize);
    label->SetHorizontal(TextLabel::HorizontalAlignment::Center);
    label->SetVertical(TextLabel::VerticalAlignment::Center);
    return label;
}

// The frame is drawn sliced, so its border keeps its thickness while the size changes; a 420 by
// 140 button and the long bar can share one sprite.
Engine::SpriteRenderer* AddFrame(Engine::GameObject* object, const Vector2& size, const Color& color) {
    auto* frame = object->AddComponent<Engine::SpriteRenderer>();
    frame->SetSprite(Ui::WidgetSprite("frame"));
    frame->SetDrawMode(Engine::SpriteDrawMode::Sliced);
    frame->SetSize(size);
    frame->SetColor(color);
    return frame;
}

// A framed button with a localised caption, built hidden: the screen fades it in. The close
// button's caption fades with it (dark on the white frame); the dim buttons fade their frames
// alone, so their captions stand white from the start.
SpritedButton AddButton(Engine::Transform* parent, const char* name, const char* captionKey, const Vector3& position,
                        const Vector2& size, int fontSize, bool captionFades = false) {
    // The frame and the collider sit on the button's own object and the caption on a child, which
    // is why hiding the object hides all of it at once.
    Engine::GameObject* object = Child(parent, name, position);
    auto* collider = object->AddComponent<Engine::BoxCollider2D>();
    collider->SetSize(size);
    // A trigger takes part in hit tests without pushing other bodies.
    collider->SetIsTrigger(true);
    auto* button = object->AddComponent<Button>();
    button->Collider = collider;
    Engine::SpriteRenderer* frame = AddFrame(object, size, WithAlpha(Look::BUTTON_COLOR, 0.0f));
    Engine::GameObject* caption = Child(object->GetTransform(), std::string(name) + "Caption", Vector3(0, 0, -1));
    AddLabel(caption, fontSize, captionFades ? WithAlpha(Look::BUTTON_TEXT_COLOR, 0.0f) : Look::TEXT_COLOR)
        ->SetText(Engine::LocalizationManager::TextOrKey(captionKey));
    // Hidden last, once the components are in place; the returned pair of button and frame is what
    // the screen later fades and wires.
    object->SetActive(false);
    SpritedButton sprited;
    sprited.button.Reset(button);
    sprited.buttonSprite.Reset(frame);
    return sprited;
}

// Builds the bar's four visible parts and stores them twice where needed: in the bar component,
// which sets the fill, and in resultProgressBar, through which the screen fades them separately.
void BuildLevelBar(ResultScreen& screen, Engine::Transform* content) {
    Engine::GameObject* root = Child(content, "ProgressBar");
    screen.progressBarRoot = root->GetTransform();
    // The size must be on the root, since the fill below is stretched to the root's rect and would
    // otherwise follow a wrong width.
    static_cast<Engine::RectTransform*>(root->GetTransform())->SetSizeDelta(Look::BAR_SIZE);
    auto* bar = root->AddComponent<ProgressBarLinear>();
    ResultScreen::ProgressBarInfo& info = screen.resultProgressBar;
    info.progressBar = bar;

    Engine::GameObject* back = Child(root->GetTransform(), "Back", Vector3(0, 0, 1));
    // Sixteen units larger than the bar in both directions, 656 by 60, so a rim of 8 shows around
    // the fill. Its depth of 1 keeps it apart from the fill at 0 and the icon and label at -1.
    info.backSprite = AddFrame(back, Look::BAR_SIZE + Vector2(16, 16), Look::BAR_BACK_COLOR);
    bar->backSprite.Reset(info.backSprite.Get());

    Engine::GameObject* fill = Child(root->GetTransform(), "Fill");
    auto* fillRect = static_cast<Engine::RectTransform*>(fill->GetTransform());
    // Anchors from corner to corner with a size delta of zero make the fill exactly as large as
    // the root.
    fillRect->SetAnchorMin(Vector2(0, 0));
    fillRect->SetAnchorMax(Vector2(1, 1));
    fillRect->SetSizeDelta(Vector2(0, 0));
    auto* image = fill->AddComponent<Engine::Image>();
    image->SetSprite(WhiteSprite());
    // A filled image reveals a part of itself by its fill amount, so the bar grows horizontally
    // while the rect stays as it is.
    image->SetType(Engine::ImageType::Filled);
    image->SetFillMethod(Engine::FillMethod::Horizontal);
    image->SetColor(Look::BAR_FILL_COLOR);
    info.topFullingImage = image;
    bar->fillImage.Reset(image);

    Engine::GameObject* gem = Child(root->GetTransform(), "GemIcon", Vector3(Look::BAR_GEM_X, 0, -1));
    auto* icon = gem->AddComponent<Engine::SpriteRenderer>();
    icon->SetSprite(Ui::WidgetSprite("gem"));
    info.gemsIcon = icon;

    Engine::GameObject* label = Child(root->GetTransform(), "Label", Vector3(0, 0, -1));
    info.progressBarLabel = AddLabel(label, Look::BAR_FONT, Look::TEXT_COLOR);
}

// Puts together the whole object tree, hands the references to the ResultScreen component and
// switches the root on last. The component's Start and OnLoaded rely on these references.
void BuildResultScene(Engine::Scene) {
    Engine::GameObject* root = Engine::GameObject::CreateUI("ResultScreen");
    // Built switched off, so the screen wakes with its references set.
    root->SetActive(false);
    root->AddComponent<Engine::Canvas>();
    root->AddComponent<Engine::CanvasScaler>();
    auto* screen = root->AddComponent<ResultScreen>();
    screen->Reset();

    Engine::GameObject* contentObject = Child(root->GetTransform(), "Content");
    auto* content = static_cast<Engine::RectTransform*>(contentObject->GetTransform());
    content->SetAnchorMin(Vector2(0, 0));
    content->SetAnchorMax(Vector2(1, 1));
    content->SetSizeDelta(Vector2(0, 0));
    screen->content = content;
    // Sits on the content object and is played again by Album_OnPreClose when the player comes
    // back from the album.
    screen->animatedObjectsController = contentObject->AddComponent<AnimatedObjectsController>();

    Engine::GameObject* level = Child(content, "LevelCounter", Look::LEVEL_LABEL_POSITION);
    screen->levelCounterLabel = AddLabel(level, Look::LEVEL_FONT, Look::TEXT_COLOR);
    // The text is left open here: InitializeProgressBar sets the format with the level number and
    // then the key.
    auto* levelKey = level->AddComponent<Localized>();
    levelKey->_toUpper = true;
    screen->levelCounterLocalized = levelKey;

    Engine::GameObject* title = Child(content, "ImageName", Look::TITLE_POSITION);
    // Starts transparent and switched off. ElementsSequence switches it on, gives it the artwork's
    // key and fades it in.
    AddLabel(title, Look::TITLE_FONT, WithAlpha(Look::TEXT_COLOR, 0.0f));
    screen->imageNameLabel = title->AddComponent<Localized>();
    title->SetActive(false);

    BuildLevelBar(*screen, content);

    screen->nextButton = AddButton(content, "NextButton", Look::NEXT_KEY, Look::NEXT_BUTTON_POSITION, Look::NEXT_BUTTON_SIZE,
                                   Look::NEXT_BUTTON_FONT, true);

    Engine::GameObject* share = Child(content, "ShareFrame", Vector3(0, Look::SHARE_ROW_Y, 0));
    // Parent of both sharing buttons, so OnLoaded can hide the pair with one call while the
    // tutorial is not complete.
    screen->shareFrame = share;
    // The positions of this button and the next are relative to the share frame, which already
    // carries the row's height, hence the y of 0.
    screen->shareButton = AddButton(share->GetTransform(), "ShareButton", Look::SHARE_KEY, Vector3(-Look::SHARE_BUTTON_X, 0, 0),
                                    Look::SHARE_BUTTON_SIZE, Look::SMALL_BUTTON_FONT);
    screen->localShareButton = AddButton(share->GetTransform(), "LocalShareButton", Look::SAVE_KEY,
                                         Vector3(Look::SHARE_BUTTON_X, 0, 0), Look::SHARE_BUTTON_SIZE, Look::SMALL_BUTTON_FONT);

    screen->albumButton = AddButton(content, "AlbumButton", Look::ALBUM_KEY, Vector3(-Look::BOTTOM_BUTTON_X, Look::BOTTOM_ROW_Y, 0),
                                    Look::BOTTOM_BUTTON_SIZE, Look::SMALL_BUTTON_FONT);
    screen->achievementsButton = AddButton(content, "AchievementsButton", Look::ACHIEVEMENTS_KEY, Vector3(0, Look::BOTTOM_ROW_Y, 0),
                                           Look::BOTTOM_BUTTON_SIZE, Look::SMALL_BUTTON_FONT);
    screen->instagramButton = AddButton(content, "InstagramButton", Look::INSTAGRAM_KEY,
                                        Vector3(Look::BOTTOM_BUTTON_X, Look::BOTTOM_ROW_Y, 0), Look::BOTTOM_BUTTON_SIZE,
                                        Look::SMALL_BUTTON_FONT);

    // The screenshot camera films the match world's picture; the screen puts it in front of
    // the match camera when it loads. Outside the canvas: its rect is in the match's units.
    Engine::GameObject* shooter = Engine::GameObject::CreateUI("Screenshoter");
    // A starting size. FrameThePicture replaces it with the larger side of the picture when it can
    // measure one.
    static_cast<Engine::RectTransform*>(shooter->GetTransform())->SetSizeDelta(Look::SCREENSHOT_AREA);
    auto* camera = shooter->AddComponent<Engine::Camera>();
    camera->SetOrthographic(true);
    camera->SetNearClipPlane(1.0f);
    camera->SetFarClipPlane(Look::SCREENSHOT_CAMERA_FAR);
    camera->SetClearFlags(Engine::CameraClearFlags::SolidColor);
    camera->SetBackgroundColor(Color(0, 0, 0, 1));
    // A disabled camera does not render by itself with the others, so it cannot paint its black
    // background over the screen; the Screenshoter uses it when a picture is taken.
    camera->SetEnabled(false);
    auto* screenshoter = shooter->AddComponent<Screenshoter>();
    screenshoter->_camera = camera;
    screen->screenShooter = screenshoter;

    root->SetActive(true);
}

} // namespace

// ---- static entry and events ----------------------------------------------------------

// The events are kept by those who follow them, below this screen: the sphere, the
// catalogue and the match screen.

Engine::Event<>& ResultScreen::OnCloseButtonPressed() { return SphereObject::ResultCloseButtonPressed(); }
// The two numbers are the animation time and the canvas scale, as Album_OnPreClose sends them.
Engine::Event<float, float>& ResultScreen::OnResultScreenDriveIn() { return SphereObject::ResultScreenDriveIn(); }
Engine::Event<float, float>& ResultScreen::OnResultScreenDriveOff() { return SphereObject::ResultScreenDriveOff(); }
Engine::Event<>& ResultScreen::OnArtworkCompleteFully() { return ArtworksLibrary::ArtworkCompleteFully(); }
// The flag is isRestarted, sent by AnimateOut as the first step of leaving.
Engine::Event<bool>& ResultScreen::OnResultHideBegin() { return Gameplay::OnResultHideBegin(); }

// Packs the arguments into a Data record and hands it to the in transition as std::any; OnLoaded
// takes it out again and must ask for exactly this type. With no scene manager the call ends
// quietly and neither onClose nor onShown runs. onShown waits for the transition, which on a won
// match lasts until the elements are in.
void ResultScreen::Show(std::function<void(const std::string&)> onClose, bool victory, Gameplay* screen,
                        Cairn::SceneLoadedHandler onShown, bool isGallery, float lowerArtYPosition) {
    Data record;
    record.OnClose = std::move(onClose);
    record.Victory = victory;
    record.Gameplay = screen;
    record.IsGallery = isGallery;
    record.LowerArtYPosition = lowerArtYPosition;
    Cairn::SceneManager* scenes = Cairn::SceneManager::Instance();
    if (!scenes) return;
    scenes->LoadScene(std::make_shared<Cairn::SelfAnimatibleInTransition>(SCENE_NAME, std::any(std::move(record)),
                                                                          std::move(onShown)));
}

// The global count is raised before the event, so those who follow the event read the new number.
// It does not guard against repeats itself; CloseButton_OnPress does that with
// isArtworkCompleteEventSended.
void ResultScreen::CompleteArtwork() {
    if (StatisticsManager* statistics = StatisticsManager::Instance())
        statistics->SetArtworksCompletedGlobally(statistics->ArtworksCompletedGlobally() + 1);
    OnArtworkCompleteFully().Invoke();
}

void ResultScreen::RegisterScene() {
    // Registration has to come before the first Show, which loads the scene by this name. The
    // match screen gets a function to call, so it needs no knowledge of this class; screens opened
    // that way have empty onClose and onShown callbacks.
    Engine::SceneManager::RegisterScene(SCENE_NAME, BuildResultScene);
    // The match screen opens this screen when its match ends.
    Gameplay::SetResultShower([](bool victory, Gameplay* screen, bool isGallery, float lowerArtYPosition) {
        Show({}, victory, screen, {}, isGallery, lowerArtYPosition);
    });
}

// ---- the level bar's fades --------------------------------------------------------------

void ResultScreen::ProgressBarInfo::ChangeObjectOpacityInTime(Engine::SpriteRenderer* sprite, float opacity, float time,
                                                              std::function<void()> onComplete) {
    // A missing sprite counts as a finished fade, so a chain that waits on onComplete still goes
    // on. The label and image forms keep the same rule.
    if (!sprite) {
        if (onComplete) onComplete();
        return;
    }
    Tween::BaseSpriteTargetExtension::RunTween(
        sprite, std::make_shared<Tween::Sequence>(std::make_shared<Tween::ColorTo>(WithAlpha(sprite->GetColor(), opacity), time),
                                                  Then(std::move(onComplete))));
}

void ResultScreen::ProgressBarInfo::ChangeObjectOpacityInTime(TextLabel* label, float opacity, float time,
                                                              std::function<void()> onComplete) {
    // This matters most for the bar's label: its fade starts FullProgressBar, and with no label
    // the bar is filled at once instead of never.
    if (!label) {
        if (onComplete) onComplete();
        return;
    }
    label->RunTween(std::make_shared<Tween::Sequence>(std::make_shared<Tween::ColorTo>(WithAlpha(label->Color(), opacity), time),
                                                      Then(std::move(onComplete))));
}

void ResultScreen::ProgressBarInfo::ChangeObjectOpacityInTime(Engine::Image* image, float opacity, float time,
                                                              std::function<void()> onComplete) {
    if (!image) {
        if (onComplete) onComplete();
        return;
    }
    Tween::GraphicTargetExtension::RunTween(
        image, std::make_shared<Tween::Sequence>(std::make_shared<Tween::ColorTo>(WithAlpha(image->GetColor(), opacity), time),
                                                 Then(std::move(onComplete))));
}

// Fades the four parts side by side and ties onComplete to the back sprite alone, so it runs once
// and not once per part.
void ResultScreen::ProgressBarInfo::ChangeGlobalOpacityInTime(float opacity, float time, std::function<void()> onComplete) {
    ChangeObjectOpacityInTime(backSprite.Get(), opacity, time, std::move(onComplete));
    ChangeObjectOpacityInTime(gemsIcon.Get(), opacity, time, {});
    ChangeObjectOpacityInTime(progressBarLabel.Get(), opacity, time, {});
    ChangeObjectOpacityInTime(topFullingImage.Get(), opacity, time, {});
}

// Writes the colours directly with no tween, and calls onComplete before it returns. Start uses it
// to hide the bar without a visible fade.
void ResultScreen::ProgressBarInfo::ChangeGlobalOpacityInTimeImmediate(float opacity, std::function<void()> onComplete) {
    if (Engine::SpriteRenderer* icon = gemsIcon.Get()) icon->SetColor(WithAlpha(icon->GetColor(), opacity));
    if (Engine::Image* image = topFullingImage.Get()) image->SetColor(WithAlpha(image->GetColor(), opacity));
    if (TextLabel* label = progressBarLabel.Get()) label->SetColor(WithAlpha(label->Color(), opacity));
    if (Engine::SpriteRenderer* back = backSprite.Get()) back->SetColor(WithAlpha(back->GetColor(), opacity));
    if (onComplete) onComplete();
}

// Fades a label after a delay along the given curve and takes care of its active state: it is
// switched on before a fade to a visible alpha, and switched off after a fade to 0. The unnamed
// bool has no effect.
void ResultScreen::ChangeObjectAlphaInTime(TextLabel* obj, float newAlpha, float time, const Engine::AnimationCurve& changingCurve,
                                           bool, std::function<void()> callback, float delay) {
    if (!obj) {
        if (callback) callback();
        return;
    }
    if (newAlpha > 0.0f) obj->GetGameObject()->SetActive(true);
    const Engine::Ref<TextLabel> label(obj);
    obj->RunTween(std::make_shared<Tween::Sequence>(
        std::make_shared<Tween::Delay>(delay), EasedColor(WithAlpha(obj->Color(), newAlpha), time, changingCurve),
        Then([label, newAlpha, callback = std::move(callback)] {
            // Compared with a small tolerance because the alpha is a float. The label is checked
            // again, since it may have been destroyed while the tween ran.
            if (std::fabs(newAlpha) < 1e-6f && label) label->GetGameObject()->SetActive(false);
            if (callback) callback();
        })));
}

// ---- the screen -----------------------------------------------------------------------

GameSettings& ResultScreen::Settings() {
    // Looked up on first use and kept. The result is dereferenced, so GameSettings must exist
    // before this screen asks for it.
    if (!_settings) _settings = GameSettings::Instance();
    return *_settings;
}

StatisticsManager* ResultScreen::Statistics() {
    // May return null, which callers check for. A null is not remembered as an answer: the next
    // call looks again.
    if (!_statistics) _statistics = StatisticsManager::Instance();
    return _statistics;
}

// Both the remainder in OnLoaded and the bar's label go through here, so the step count and the
// total shown beside it use the same corrected period.
int ResultScreen::MatchesForGetFreeGems() { return AtLeastOne(Settings().MatchesForGetFreeGems(), "MatchesForGetFreeGems"); }

// Binds the buttons and makes the bar's parts transparent, ready for the fades in
// ElementsSequence. A button that is not set is skipped.
void ResultScreen::Start() {
    SceneScreen::Start();
    auto wire = [this](SpritedButton& sprited, void (ResultScreen::*handler)()) {
        if (Button* button = sprited.GetButton())
            button->OnPressed.Add(Button::ButtonEvent::DelegateType::Keyed(
                this, [this, handler](Button*, const EventArgs&) { (this->*handler)(); }));
    };
    wire(nextButton, &ResultScreen::CloseButton_OnPress);
    wire(instagramButton, &ResultScreen::InstagramButton_OnPress);
    wire(achievementsButton, &ResultScreen::AchievementsButton_OnPressed);
    // The buttons an editor would bind.
    wire(albumButton, &ResultScreen::AlbumButton_OnPress);
    wire(shareButton, &ResultScreen::ShareButton_OnPress);
    wire(localShareButton, &ResultScreen::LocalShareButton_OnPress);
    resultProgressBar.ChangeGlobalOpacityInTimeImmediate(0.0f, {});
}

void ResultScreen::OnEnable() {
    SceneScreen::OnEnable();
    // The flag keeps the pair of subscriptions single, so a second enable cannot make the handlers
    // run twice for one event.
    if (_subscribed) return;
    _subscribed = true;
    QKApplicationStateRegister::OnApplicationEnteredBackground().Add(
        Engine::Delegate<void(bool)>(this, &ResultScreen::OnApplicationEnteredBackground));
    Album::OnPreClose().Add(Engine::Delegate<void()>(this, &ResultScreen::Album_OnPreClose));
}

void ResultScreen::OnDisable() {
    // These events are static and outlive the screen, so the handlers must be taken off here;
    // otherwise they would be called on an object that is gone.
    if (_subscribed) {
        _subscribed = false;
        QKApplicationStateRegister::OnApplicationEnteredBackground().Remove(
            Engine::Delegate<void(bool)>(this, &ResultScreen::OnApplicationEnteredBackground));
        Album::OnPreClose().Remove(Engine::Delegate<void()>(this, &ResultScreen::Album_OnPreClose));
    }
    SceneScreen::OnDisable();
}

// Takes over the record from Show, works out the free-gems step and, on a won match, starts the
// elements and counts the win.
void ResultScreen::OnLoaded(const std::any& record) {
    SceneScreen::OnLoaded(record);
    // The pointer form of any_cast gives null for an empty or different record instead of
    // throwing; data then keeps its defaults.
    if (const Data* given = std::any_cast<Data>(&record)) data = *given;
    // Stays off while the elements come in; the end of the close button's fade switches it on
    // again, so nothing can be pressed halfway.
    SetActiveTouch(false);
    StatisticsManager* statistics = Statistics();
    // The sharing buttons are kept from a player still in the tutorial. With no statistics the
    // frame stays as it was built.
    if (Engine::GameObject* frame = shareFrame.Get())
        if (statistics && !statistics->IsTutorialComplete()) frame->SetActive(false);
    if (AdvertisingManager* ads = AdvertisingManager::Instance()) ads->HideBanner();

    const int period = MatchesForGetFreeGems();
    const int matchNumber = statistics ? statistics->MatchNumber() : 1;
    // The step runs from 1 to the period, never 0. With a period of 5, match 7 gives step 2, while
    // match 10 gives 0, which becomes step 5 and marks this as the match that pays gems.
    currentFreeGemsProgress = matchNumber % period;
    if (currentFreeGemsProgress == 0) {
        currentFreeGemsProgress = period;
        isRewardedGemsGame = true;
    }

    // What follows belongs to a won match: a lost one brings in no elements and raises neither of
    // the counters.
    if (!data.Victory) return;
    StartCoroutine(ElementsSequence());
    if (statistics) statistics->SetCounterForAnnouncer(statistics->CounterForAnnouncer() + 1);
    Player::Instance().CompletedArtworks += 1;
}

// Brings the elements in one after another. The bar is prepared while still transparent, the title
// starts to fade, and half a second later the bar's parts follow. The end of the label's fade
// starts the filling, which in turn leads to the buttons.
Engine::Routine ResultScreen::ElementsSequence() {
    InitializeProgressBar();
    if (Localized* title = imageNameLabel.Get()) {
        // Stays empty when there is no gameplay, no match or no artwork, and the title is then
        // given an empty key.
        std::string key;
        if (::Gameplay* gameplay = data.Gameplay.Get())
            if (const auto& match = gameplay->DataProperty(); match && match->ArtworkData)
                key = match->ArtworkData->LocalizedKey();
        title->GetGameObject()->SetActive(true);
        title->SetLocalizationKey(key);
        TextLabel* label = title->GetGameObject()->GetComponent<TextLabel>();
        ChangeObjectAlphaInTime(label, nameElementAlpha, uiElementsAvailabilityTime, scaleAnimationCurve, false, {}, 0.0f);
    }
    co_await Engine::WaitForSeconds(0.5f);
    // The fade may end after the screen has been destroyed, so its callback holds a checked
    // reference and not a bare this.
    const Engine::Ref<ResultScreen> self(this);
    ProgressBarInfo::ChangeObjectOpacityInTime(resultProgressBar.progressBarLabel.Get(), 1.0f, progressBarAvailabilityTime, [self] {
        if (ResultScreen* screen = self.Get()) screen->FullProgressBar();
    });
    // The back and the gem stop at defaultElementsAlpha, while the label and the fill go to full
    // opacity.
    ProgressBarInfo::ChangeObjectOpacityInTime(resultProgressBar.backSprite.Get(), defaultElementsAlpha, progressBarAvailabilityTime, {});
    ProgressBarInfo::ChangeObjectOpacityInTime(resultProgressBar.gemsIcon.Get(), defaultElementsAlpha, progressBarAvailabilityTime, {});
    ProgressBarInfo::ChangeObjectOpacityInTime(resultProgressBar.topFullingImage.Get(), 1.0f, progressBarAvailabilityTime, {});
}

// Translates a height in the match's world into this canvas's units by way of the viewport, where
// 0 is the bottom of the screen and 1 the top.
float ResultScreen::ArtLowerEdgeInCanvas() const {
    // The picture lies in the match's own world, filmed by the match camera and shown full
    // screen; the same height on the screen is found in this canvas's own space. Without a
    // match camera the value is taken in that space as it is.
    const float y = data.LowerArtYPosition;
    if (::Gameplay* gameplay = data.Gameplay.Get())
        if (Engine::Camera* matchCamera = gameplay->postProcessingCamera.Get()) {
            // The camera's own x and z serve as the rest of the point, since only the resulting
            // height is read. For an orthographic camera that height does not depend on depth.
            Vector3 point = matchCamera->GetTransform()->Position();
            point.y = y;
            const float viewportY = matchCamera->WorldToViewportPoint(point).y;
            // The canvas's height in its own units is the screen's over the scaler's factor
            // (its rect is sized only as the screen comes in); its pivot is its centre.
            const auto screenWidth = static_cast<float>(Engine::Screen::Width());
            const auto screenHeight = static_cast<float>(Engine::Screen::Height());
            const auto* scaler = GetGameObject()->GetComponent<Engine::CanvasScaler>();
            // Without a scaler, or with a factor that is not positive, one canvas unit counts as
            // one pixel; this also avoids a division by zero.
            const float factor = scaler ? scaler->ComputeScaleFactor(screenWidth, screenHeight) : 1.0f;
            const float height = factor > 0.0f ? screenHeight / factor : screenHeight;
            // Shifted by a half because canvas heights are counted from the centre. On a canvas
            // 1920 high, a viewport height of 0.25 gives (0.25 - 0.5) * 1920 = -480.
            return (viewportY - 0.5f) * height;
        }
    return y;
}

// Places the bar and sets its first values, all before anything fades in. It needs the step and
// the reward flag that OnLoaded has worked out.
void ResultScreen::InitializeProgressBar() {
    if (Engine::Transform* root = progressBarRoot.Get()) {
        // Halfway between the picture's lower edge and the top of the close button, worked
        // out in the canvas's own space: the canvas is put before its camera (moved and
        // scaled) only as the screen comes in.
        Engine::Transform* canvas = GetTransform();
        // Fallback when there is no close button: the bar's own height takes the place of the
        // button's top.
        float buttonTop = canvas->InverseTransformPoint(root->Position()).y;
        if (Button* button = nextButton.GetButton()) {
            const Vector3 center = button->GetTransform()->Position();
            buttonTop = canvas->InverseTransformPoint(center).y;
            if (Engine::SpriteRenderer* sprite = nextButton.ButtonSprite()) {
                // Sprite bounds are in world units, so half the height is added to the world
                // position first and the sum is converted afterwards.
                const float halfWorld = sprite->Bounds().Size().y * 0.5f;
                buttonTop = canvas->InverseTransformPoint(center + Vector3(0.0f, halfWorld, 0.0f)).y;
            }
        }
        Vector3 local = canvas->InverseTransformPoint(root->Position());
        // With the picture ending at -480 and the button's top at -530, the bar comes to -505. x
        // and z keep their values.
        local.y = (ArtLowerEdgeInCanvas() + buttonTop) * 0.5f;
        root->SetPosition(canvas->TransformPoint(local));
    }
    StatisticsManager* statistics = Statistics();
    const int matchNumber = statistics ? statistics->MatchNumber() : 1;
    if (Localized* level = levelCounterLocalized.Get()) {
        // The {0} is left for the localised word; the number is written into the format directly.
        // It is one above the match number, so match number 4 reads as level 5. The format is set
        // before the key that makes use of it.
        level->_labelFormat = "{0} " + std::to_string(matchNumber + 1);
        level->SetLocalizationKey(LEVEL_COUNTER_LOCALIZATION_KEY);
    }
    // The tint tells whether this match pays gems; the alpha is held at 0 so the icon can still
    // fade in.
    if (Engine::SpriteRenderer* icon = resultProgressBar.gemsIcon.Get())
        icon->SetColor(WithAlpha(isRewardedGemsGame ? fullColor : emptyColor, 0.0f));
    if (TextLabel* label = resultProgressBar.progressBarLabel.Get())
        label->SetText(std::to_string(currentFreeGemsProgress) + " / " + std::to_string(MatchesForGetFreeGems()));
    // Starts one step behind the current one so that the filling can be seen. At step 3 it begins
    // at the start value plus one offset, and FullProgressBar takes it to the start value plus
    // two.
    if (ProgressBarLinear* bar = resultProgressBar.progressBar.Get())
        bar->SetFillAmount(static_cast<float>(currentFreeGemsProgress - 2) * PROGRESS_BAR_OFFSET_PER_ONE_LEVEL +
                           PROGRESS_BAR_START_VALUE);
}

// A rewarded match fills the bar completely, whatever the offsets add up to; any other match moves
// it one step on from where InitializeProgressBar put it.
void ResultScreen::FullProgressBar() {
    const float target = isRewardedGemsGame ? 1.0f
                                            : static_cast<float>(currentFreeGemsProgress - 1) * PROGRESS_BAR_OFFSET_PER_ONE_LEVEL +
                                                  PROGRESS_BAR_START_VALUE;
    StartCoroutine(UpdateProgressBar(target, isRewardedGemsGame));
}

// Moves the bar to the target along the curve, frame by frame, then shows the buttons. On a
// rewarded match the gems fly first and the buttons wait for them.
Engine::Routine ResultScreen::UpdateProgressBar(float target, bool isRewarded) {
    ProgressBarLinear* bar = resultProgressBar.progressBar.Get();
    const float start = bar ? bar->FillAmount() : 0.0f;
    const float offset = target - start;
    float t = 0.0f;
    while (t < progressFullingTime) {
        t += Engine::Time::DeltaTime();
        // Read again on each frame, as the bar may be destroyed during a wait. On the last pass t
        // has reached or passed the full time, so the final position rests on the curve's value at
        // or beyond 1.
        if (ProgressBarLinear* current = resultProgressBar.progressBar.Get())
            current->SetFillAmount(start + offset * progressBarFullingCurve.Evaluate(t / progressFullingTime));
        co_await Engine::NextFrame();
    }
    QKVibrationManager::PlayVibration(VibrationType::ImpactLight);
    const Engine::Ref<ResultScreen> self(this);
    // Used by both endings, directly or as the callback of the gem flight. The rate-us check waits
    // for the bottom row's fade, so the dialog does not come up over half-shown buttons.
    auto finish = [self] {
        ResultScreen* screen = self.Get();
        if (!screen) return;
        screen->ChangeNextButtonOpacity(1.0f);
        screen->ChangeBottomButtonsOpacity(screen->defaultElementsAlpha, 0.0f, [self] {
            if (ResultScreen* open = self.Get()) open->TryToShowRateUsDialog();
        });
    };
    if (!isRewarded) {
        finish();
        co_return;
    }
    // The gems start from the bar's icon, or from the screen's own position when there is no icon.
    Vector3 from = GetTransform()->Position();
    if (Engine::SpriteRenderer* icon = resultProgressBar.gemsIcon.Get()) from = icon->GetTransform()->Position();
    // The number of gems that fly is separate from the amount paid, which comes from
    // GemsRewardForFreeGames. The payment goes through the statistics and settings alone, so it
    // does not need this screen to be alive.
    UniversalScreen::SpawnGems(
        gemsOnFreeRewardCounter, from,
        [] {
            if (StatisticsManager* statistics = StatisticsManager::Instance())
                statistics->SetGemsCount(statistics->GemsCount() + GameSettings::Instance()->GemsRewardForFreeGames());
        },
        finish);
}

// Fades the close button in or out; the sprite's present colour is kept and just the alpha
// changes. Touch returns after either direction, but the screen counts as open only after a fade
// in that was not overtaken by a close.
void ResultScreen::ChangeNextButtonOpacity(float opacity) {
    Engine::SpriteRenderer* sprite = nextButton.ButtonSprite();
    const Color color = WithAlpha(sprite ? sprite->GetColor() : Look::BUTTON_COLOR, opacity);
    const Engine::Ref<ResultScreen> self(this);
    nextButton.ChangeButtonColorInTime(color, buttonAvailabilityTime, scaleAnimationCurve, true, [self, opacity] {
        SetActiveTouch(true);
        ResultScreen* screen = self.Get();
        if (!screen || opacity <= 0.0f || screen->_isClosing) return;
        screen->_isOpen = true;
        // The in transition ends once the elements are in.
        if (auto in = std::exchange(screen->_pendingIn, {})) in();
    }, 0.0f);
}

// Fades the five smaller buttons together with one alpha and one delay.
void ResultScreen::ChangeBottomButtonsOpacity(float opacity, float delay, std::function<void()> onComplete) {
    auto fade = [&](SpritedButton& sprited, std::function<void()> callback) {
        Engine::SpriteRenderer* sprite = sprited.ButtonSprite();
        const Color color = WithAlpha(sprite ? sprite->GetColor() : Look::BUTTON_COLOR, opacity);
        sprited.ChangeButtonColorInTime(color, uiElementsAvailabilityTime, scaleAnimationCurve, false, std::move(callback), delay);
    };
    // onComplete is tied to this button alone, so it runs once for the whole row.
    fade(achievementsButton, std::move(onComplete));
    fade(instagramButton, {});
    // The album and the sharing buttons built here fade with the bottom row.
    fade(albumButton, {});
    fade(shareButton, {});
    fade(localShareButton, {});
}

// Asks at the first appearance count and then at regular intervals, never after the game has been
// rated. With a first appearance of 3 and a delay of 10, the dialog comes at 3, 13 and 23
// completed artworks.
void ResultScreen::TryToShowRateUsDialog() {
    if (Player::Instance().GameIsRated) return;
    StatisticsManager* statistics = Statistics();
    if (!statistics) return;
    GameSettings& settings = Settings();
    const int count = statistics->ArtworksCompleteCount();
    const int first = settings.RateUsFirstAppearence();
    // Leaving here for smaller counts also keeps the difference below from being negative, where a
    // remainder of 0 could ask too early.
    if (count < first) return;
    const int delay = AtLeastOne(settings.RateUsDefaultAppearenceDelay(), "RateUsDefaultAppearenceDelay");
    if ((count - first) % delay != 0) return;
    RateUsDialog::Data dialog;
    dialog.placement = "popup";
    RateUsDialog::Show(dialog);
}

void ResultScreen::ShowPopupMessage(const std::string& key, bool isShowImage) {
    // While an earlier message is still referenced, a new one is dropped and not queued.
    if (popupMessage) return;
    // Through the top bar's shower: one message at a time over every screen.
    popupMessage.Reset(PopupMessage::Show(PopupMessage::Data{Engine::LocalizationManager::TextOrKey(key), isShowImage}));
}

// The order counts: followers hear of the press, the artwork is marked complete once, and only
// then does Close begin. The flag is kept apart from _isClosing so that the completion cannot be
// repeated by another route.
void ResultScreen::CloseButton_OnPress() {
    if (_isClosing) return;
    Vibrate();
    OnCloseButtonPressed().Invoke();
    if (!isArtworkCompleteEventSended) {
        CompleteArtwork();
        isArtworkCompleteEventSended = true;
    }
    Close(RES_EXIT);
}

void ResultScreen::BackButtonPressed() {
    SceneScreen::BackButtonPressed();
    // The close button's road: the artwork is completed once and the play order moves on,
    // so the same artwork cannot come back and a free-gems step cannot be paid twice.
    if (!_isOpen || _isClosing) return;
    CloseButton_OnPress();
}

// Leaves the screen once; later calls return at the first check. A replay unloads straight away
// and reports RES_REPLAY when the unload is done. Any other result goes through an interstitial,
// then starts the unload and reports RES_NEXT_TUTORIAL without waiting for its end.
void ResultScreen::Close(const std::string& result) {
    if (_isClosing) return;
    _isClosing = true;
    _isOpen = false;
    SetActiveTouch(false);
    Vibrate();
    Cairn::SceneManager* scenes = Cairn::SceneManager::Instance();
    // The scene and the callback are copied out, because the unload and the advertisement may
    // finish when this object no longer exists.
    const Engine::Scene scene = GetGameObject()->GetScene();
    auto onClose = data.OnClose;
    if (result == RES_REPLAY) {
        if (scenes)
            scenes->UnloadScene(std::make_shared<Cairn::SelfAnimatibleOutTransition>(
                scene, Cairn::SceneLoadedHandler([onClose](Engine::Scene) {
                    SetActiveTouch(true);
                    if (onClose) onClose(RES_REPLAY);
                })));
        return;
    }
    auto finish = [scene, onClose] {
        if (Cairn::SceneManager* manager = Cairn::SceneManager::Instance())
            manager->UnloadScene(std::make_shared<Cairn::SelfAnimatibleOutTransition>(
                scene, Cairn::SceneLoadedHandler([](Engine::Scene) { SetActiveTouch(true); })));
        if (onClose) onClose(RES_NEXT_TUTORIAL);
    };
    // The unload is handed to the advertisement as what comes next; with no advertising manager it
    // runs at once.
    if (AdvertisingManager* ads = AdvertisingManager::Instance()) ads->ShowInterstitial(finish);
    else finish();
}

void ResultScreen::AnimateIn(std::function<void()> onCompleted) {
    if (Engine::RectTransform* rect = content.Get()) rect->SetAnchoredPosition(Vector2(0.0f, 0.0f));
    // The elements come in through the element sequence; the transition ends with them, so
    // Show's onShown runs and the scene manager holds no open transition while the screen
    // is up. A lost match brings no elements in and ends the transition at once.
    if (_isOpen || !data.Victory) {
        if (onCompleted) onCompleted();
        return;
    }
    // Held until the close button has faded in, where ChangeNextButtonOpacity calls it.
    _pendingIn = std::move(onCompleted);
}

// Starts every fade at once and reports the end after the sphere's own out time, not after the
// fades, so the scene stays up for as long as the sphere takes to leave.
void ResultScreen::AnimateOut(std::function<void()> onCompleted) {
    OnResultHideBegin().Invoke(isRestarted);
    ChangeNextButtonOpacity(0.0f);
    ChangeBottomButtonsOpacity(0.0f, 0.0f, {});
    if (Localized* title = imageNameLabel.Get())
        ChangeObjectAlphaInTime(title->GetGameObject()->GetComponent<TextLabel>(), 0.0f, uiElementsAvailabilityTime,
                                scaleAnimationCurve, false, {}, 0.0f);
    resultProgressBar.ChangeGlobalOpacityInTime(0.0f, uiElementsAvailabilityTime, {});
    const float delay = SphereSettings::Instance()->OutAnimationTime();
    Scheduler* scheduler = Scheduler::Instance();
    // Nothing could wait for the delay without a scheduler, so the transition is ended at once and
    // the unload does not hang.
    if (!scheduler) {
        if (onCompleted) onCompleted();
        return;
    }
    scheduler->CallMethodWithDelay(this, Scheduler::Action([onCompleted = std::move(onCompleted)] {
        if (onCompleted) onCompleted();
    }), delay);
}

// The common road to the album and the achievements: touch goes off first, so a second press
// cannot open another scene while the closing animation runs. The load follows that animation, or
// comes at once without a Game.
void ResultScreen::OpenOver(const char* sceneName) {
    Vibrate();
    SetActiveTouch(false);
    const std::string name = sceneName;
    auto open = [name] {
        if (Cairn::SceneManager* scenes = Cairn::SceneManager::Instance())
            scenes->LoadScene(std::make_shared<Cairn::SelfAnimatibleInTransition>(name, std::any()));
    };
    if (Game* game = Game::Instance()) game->CloseAnimation(open, true);
    else open();
}

void ResultScreen::AlbumButton_OnPress() { OpenOver(Album::SCENE_NAME); }

void ResultScreen::AchievementsButton_OnPressed() { OpenOver(AchievementsScreen::SCENE_NAME); }

// Runs as the album is about to close and plays the return of the picture and of the content over
// the same animation time. The scale lets followers convert canvas units; it is 1 when there is no
// canvas.
void ResultScreen::Album_OnPreClose() {
    float scale = 1.0f;
    if (const Engine::Canvas* canvas = GetGameObject()->GetComponent<Engine::Canvas>()) scale = canvas->ScaleFactor();
    OnResultScreenDriveIn().Invoke(animationTime, scale);
    if (::AnimatedObjectsController* controller = animatedObjectsController.Get()) controller->AnimateIn(animationTime, {});
}

// Notes in the artwork workspace whether the app was left on this screen. It is saved straight
// away, since an app in the background may be ended by the system without another call; coming
// back clears the note.
void ResultScreen::OnApplicationEnteredBackground(bool entered) {
    ArtworksLibraryWorkspace& workspace = ArtworksLibraryWorkspace::Instance();
    workspace.SetIsAppClosedOnResult(entered);
    workspace.Save();
}

// ---- sharing ----------------------------------------------------------------------------

void ResultScreen::ShowHistory(std::function<void()> complete) {
    // Real time is used, so the interval holds whatever the game's time scale is.
    const double now = Engine::Time::RealtimeSinceStartup();
    // After a press accepted at 10.0, one at 10.6 is dropped and one at 11.0 passes.
    if (now - shareTime < SHARE_PRESS_INTERVAL) return;
    shareTime = now;
    if (_capturing) return;
    // The picture on the screen is captured once; later presses, from whichever sharing button,
    // reuse the image and complete at once.
    if (sharingImage) {
        if (complete) complete();
        return;
    }
    // Set before the routine starts and cleared near its end, so presses in between cannot start a
    // second capture.
    _capturing = true;
    StartCoroutine(CaptureRoutine(std::move(complete)));
}

// Without a shooter or a match camera nothing is changed and the camera stays as the scene was
// built.
void ResultScreen::FrameThePicture() {
    // The screenshot camera looks the match camera's way at the middle of the finished
    // picture, and its square takes in the picture's larger side.
    ::Gameplay* gameplay = data.Gameplay.Get();
    Screenshoter* shooter = screenShooter.Get();
    Engine::Camera* matchCamera = gameplay ? gameplay->postProcessingCamera.Get() : nullptr;
    if (!shooter || !matchCamera) return;
    Engine::Transform* from = matchCamera->GetTransform();
    // The depth stays that of the match camera; x and y are replaced below if the picture can be
    // measured.
    Vector3 position = from->Position();
    bool found = false;
    Engine::Bounds picture;
    if (SphereObject* sphere = gameplay->sphereObject.Get())
        for (Engine::MeshRenderer* piece : sphere->GetGameObject()->GetComponentsInChildren<Engine::MeshRenderer>()) {
            // Pieces that are not drawn would widen the bounds without being seen in the picture.
            if (!piece->Enabled()) continue;
            // The first piece starts the box. Growing a default box instead would pull the origin
            // into the bounds.
            if (found) picture.Encapsulate(piece->Bounds());
            else picture = piece->Bounds();
            found = true;
        }
    if (found) {
        position.x = picture.center.x;
        position.y = picture.center.y;
        if (auto* rect = dynamic_cast<Engine::RectTransform*>(shooter->GetTransform())) {
            // A picture of 800 by 600 gives a square of 800, so nothing is cut off and the shorter
            // side gets a margin.
            const float side = std::max(picture.Size().x, picture.Size().y);
            if (side > 0.0f) rect->SetSizeDelta(Vector2(side, side));
        }
    }
    shooter->GetTransform()->SetPosition(position);
    shooter->GetTransform()->SetRotation(from->Rotation());
    // With the same mask the screenshot shows the same layers as the match camera.
    if (Engine::Camera* camera = shooter->_camera.Get()) camera->SetCullingMask(matchCamera->CullingMask());
}

// Takes the picture, wraps it for sharing and then runs what the pressed button asked for. If no
// image could be made, sharingImage stays empty and the next accepted press tries again.
Engine::Routine ResultScreen::CaptureRoutine(std::function<void()> complete) {
    Screenshoter* shooter = screenShooter.Get();
    // Framed while the shooter has no render texture yet, so the camera is in place before the
    // first Take.
    if (shooter && !shooter->RenderTex()) FrameThePicture();
    texture.Reset(shooter ? shooter->Take() : nullptr);
    if (Engine::Texture2D* picture = texture.Get()) {
        // Without a started foundation there is no sharing: the buttons then find no image.
        try {
            sharingImage = Cairn::Sharing::CreateSharingImage(picture, GetAlbumName());
        } catch (const std::exception& error) {
            Engine::Debug::LogException(error, this);
        }
        if (sharingImage) {
            const std::unique_ptr<AppProfile> profile = AppProfile::Instance();
            // The link to the app's page is added as text when a profile exists and gives one;
            // otherwise the image goes without text.
            if (auto page = profile ? profile->GetApplicationPageUrl(AppUrlType::Http) : std::nullopt) sharingImage->SetText(*page);
        }
    }
    co_await Engine::WaitForSecondsRealtime(0.0f);
    _capturing = false;
    // Dropped so that SharedAsset returns the image just made, as it would prefer a video.
    sharingVideo.reset();
    sharingAssets = std::make_unique<Cairn::SharingAssetsBatch>(std::vector<Cairn::SharingAssetPtr>{sharingImage});
    if (complete) complete();
}

// The pointer still belongs to the screen, so it must not be kept beyond it. Null means there is
// nothing to share.
Cairn::ISharingAsset* ResultScreen::SharedAsset() const {
    return sharingVideo ? sharingVideo.get() : sharingImage.get();
}

void ResultScreen::ShareButton_OnPress() {
    Vibrate();
    const Engine::Ref<ResultScreen> self(this);
    // The work sits in a callback because the first press has to wait for the capture; on later
    // presses it runs within this call.
    ShowHistory([self] {
        ResultScreen* screen = self.Get();
        if (!screen) return;
        Cairn::ISharingAsset* asset = screen->SharedAsset();
        if (!asset) {
            Engine::Debug::Log(">>>>>>>>Not supported");
            return;
        }
        if (!screen->texture) Engine::Debug::Log("Texture is null!!!!!!!!!!");
        asset->Share(Cairn::ShareDialogOptions::ExcludeLocalServices, [self](Cairn::SharingResult result) {
            if (ResultScreen* open = self.Get()) open->OnSharingResult(result);
        });
        // Sent once the share has been asked for, without waiting for its result.
        screen->SendShareEvent();
    });
}

void ResultScreen::LocalShareButton_OnPress() {
    Vibrate();
    const Engine::Ref<ResultScreen> self(this);
    ShowHistory([self] {
        ResultScreen* screen = self.Get();
        // The batch is made at the end of CaptureRoutine, so it is checked before use.
        if (!screen || !screen->sharingAssets) return;
        screen->sharingAssets->SaveToGallery([self](Cairn::SharingResult result) {
            if (ResultScreen* open = self.Get()) open->OnSaveToGalleryResult(result);
        });
        screen->SendShareEvent();
    });
}

void ResultScreen::InstagramButton_OnPress() {
    Vibrate();
    const Engine::Ref<ResultScreen> self(this);
    ShowHistory([self] {
        ResultScreen* screen = self.Get();
        if (!screen) return;
        if (Cairn::ISharingAsset* asset = screen->SharedAsset())
            asset->ShareToInstagram(true, [self](Cairn::SharingResult result) {
                if (ResultScreen* open = self.Get()) open->OnSharingResult(result);
            });
        screen->SendShareEvent();
    });
}

// Gives an empty name when the gameplay, its match or the artwork is missing, so the analytics
// calls need no checks of their own.
std::string ResultScreen::RunningArtworkName() const {
    if (::Gameplay* gameplay = data.Gameplay.Get())
        if (const auto& match = gameplay->DataProperty(); match && match->ArtworkData) return match->ArtworkData->Name();
    return {};
}

// Reported by all three sharing buttons under the same key. Without statistics nothing is sent.
void ResultScreen::SendShareEvent() {
    StatisticsManager* statistics = Statistics();
    if (!statistics) return;
    statistics->SendAnalytics(AnalyticsKeys::EngineAnalytics::SHARE_RESULT,
                              {{AnalyticsKeys::ParametersKeys::SESSIONS_COUNT, statistics->SessionsCount()},
                               {AnalyticsKeys::ParametersKeys::SECONDS_INGAME, statistics->SecondsInGame()},
                               {AnalyticsKeys::ParametersKeys::MATCH_TYPE, RunningArtworkName()}});
}

// Uses the same analytics key as SendShareEvent but sends the match number where that one sends
// the session count.
void ResultScreen::ButtonSubbutton_OnPressed() {
    StatisticsManager* statistics = Statistics();
    if (!statistics) return;
    statistics->SendAnalytics(AnalyticsKeys::EngineAnalytics::SHARE_RESULT,
                              {{AnalyticsKeys::ParametersKeys::MATCH_NUMBER, statistics->MatchNumber()},
                               {AnalyticsKeys::ParametersKeys::SECONDS_INGAME, statistics->SecondsInGame()},
                               {AnalyticsKeys::ParametersKeys::MATCH_TYPE, RunningArtworkName()}});
}

// A refused permission is the one result that is shown to the player; the others pass without a
// message.
void ResultScreen::OnSharingResult(Cairn::SharingResult result) {
    if (result == Cairn::SharingResult::PermissionDenied) PermissionDialog::Show(PHOTO_WRITE_PERMISSION_KEY);
}

void ResultScreen::OnSaveToGalleryResult(Cairn::SharingResult result) {
    // A refusal gets the permission dialog in place of the popup, so the player does not see two
    // messages for one press.
    if (result == Cairn::SharingResult::PermissionDenied) {
        PermissionDialog::Show(PHOTO_WRITE_PERMISSION_KEY);
        return;
    }
    // The failure message is the one shown with an image.
    if (result == Cairn::SharingResult::Ok) ShowPopupMessage(ADDED_TO_LIBRARY_KEY, false);
    else ShowPopupMessage(FAILED_TO_ADD_TO_LIBRARY_KEY, true);
}
