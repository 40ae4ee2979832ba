/*
 * Builds the achievements scene and its row template from code, fills the scene with rows and
 * closes it again. RegisterScene hands two build functions to the engine; they lay out sprites,
 * labels and buttons through shared helpers and store references in the public fields of
 * AchievementsScreen and AchievementUIElement. AnimateIn then calls CreateRows, which copies the
 * template once per entry of the achievements manager. A back press runs through OnBackButton to
 * BackButton_OnPressed, which unloads the scene. The gems flight lives in service state, not in a
 * screen, so it can be set before a screen exists.
 */
#include "progress/achievements/AchievementsScreen.h"

#include <memory>
#include <string>
#include <utility>

#include "animation/animated/FadingAnimatedWithDuration.h"
#include "animation/targets/SpriteRendererTarget.h"
#include "common/helpers/CustomDebug.h"
#include "engine/localization/LocalizationManager.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Canvas.h"
#include "engine/render/CanvasScaler.h"
#include "engine/render/Font.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/ServiceState.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Template.h"
#include "framework/core/Game.h"
#include "framework/scenes/SceneManager.h"
#include "framework/scenes/SelfAnimatibleOutTransition.h"
#include "platform/vibration/QKVibrationManager.h"
#include "progress/AnalyticsKeys.h"
#include "progress/StatisticsManager.h"
#include "progress/achievements/AchievementUIElement.h"
#include "progress/achievements/AchievementsManager.h"
#include "ui/Button.h"
#include "ui/EventArgs.h"
#include "ui/TextLabel.h"
#include "ui/WidgetSprites.h"

namespace ParametersKeys = AnalyticsKeys::ParametersKeys;

namespace {

struct AchievementsScreenState {
    AchievementsScreen::GemsFlight gemsFlight;
};
AchievementsScreenState& State() { return Engine::ServiceState<AchievementsScreenState>(); }

constexpr const char* LABEL_FONT = "Fonts/PT_Sans-Bold";
constexpr const char* TITLE_KEY = "Achievements.Title";
constexpr const char* BACK_KEY = "Achievements.Back";
constexpr const char* CLAIM_KEY = "Achievements.Claim";

// The layout on the 1080 by 1920 reference canvas: the title under the top bar, the rows
// below it from the top one down, the back button at the bottom.
constexpr float TITLE_Y = 700.0f;
constexpr float FIRST_ROW_Y = 480.0f;
constexpr float BACK_Y = -790.0f;
const Engine::Vector2 BACK_SIZE(420.0f, 130.0f);
// A row: the description and the bar on the left, the gems button on the right.
const Engine::Vector2 ROW_SIZE(960.0f, 230.0f);
const Engine::Vector2 BAR_SIZE(600.0f, 56.0f);
const Engine::Vector2 GEMS_BUTTON_SIZE(240.0f, 150.0f);
// Positions in a row are measured from its centre, so the 960 wide row spans -480 to 480 and the
// text starts 20 units inside. The bar covers -160 - 300 = -460 to -160 + 300 = 140, in line with
// the text, and the button covers 220 to 460, which leaves 20 units on the right as well.
constexpr float ROW_LEFT = -460.0f;
constexpr float BAR_X = -160.0f;
constexpr float BAR_Y = -40.0f;
constexpr float DESCRIPTION_Y = 50.0f;
constexpr float BUTTON_X = 340.0f;
constexpr float BACKDROP_DEPTH = 10.0f;
// From -460 this ends the text at x = 180, short of the button at 220 and of its glow, which
// begins at 206. Widening it means moving the button too.
constexpr float DESCRIPTION_MAX_WIDTH = 640.0f;

const Engine::Color BACKDROP_COLOR(0.11f, 0.10f, 0.16f, 1.0f);
const Engine::Color WHITE(1.0f, 1.0f, 1.0f, 1.0f);
const Engine::Color BAR_BACK_COLOR(0.24f, 0.24f, 0.33f, 1.0f);
const Engine::Color BAR_FILL_COLOR(0.36f, 0.80f, 0.45f, 1.0f);
const Engine::Color BUTTON_COLOR(0.28f, 0.42f, 0.78f, 1.0f);
const Engine::Color CLAIM_COLOR(0.98f, 0.74f, 0.20f, 1.0f);
const Engine::Color STRIPE_COLOR(1.0f, 1.0f, 1.0f, 0.15f);

// Does nothing while no Game exists, so callers need no check of their own.
void SetActiveTouch(bool value) {
    if (Game* game = Game::Instance()) game->SetActiveTouch(value);
}

// The parent is set first and the position after it, because the position is local to that parent.
Engine::GameObject* AddChild(Engine::Transform* parent, const char* name, Engine::Vector3 position) {
    Engine::GameObject* object = Engine::GameObject::CreateUI(name);
    object->GetTransform()->SetParent(parent, false);
    object->GetTransform()->SetLocalPosition(position);
    return object;
}

TextLabel* AddLabel(Engine::Transform* parent, const char* name, Engine::Vector3 position, int fontSize,
                    TextLabel::HorizontalAlignment alignment = TextLabel::HorizontalAlignment::Center) {
    auto* label = AddChild(parent, name, position)->AddComponent<TextLabel>();
    label->SetFont(Engine::Font::Load(LABEL_FONT));
    label->SetColor(WHITE);
    label->SetFontSize(fontSize);
    label->SetHorizontal(alignment);
    label->SetVertical(TextLabel::VerticalAlignment::Center);
    return label;
}

// The size counts only for sliced sprites. With `sliced` false it is ignored and the sprite keeps
// its own size, which is why the gem icon can pass an empty vector.
Engine::SpriteRenderer* AddSprite(Engine::Transform* parent, const char* name, Engine::Vector3 position, const char* sprite,
                                  Engine::Color color, Engine::Vector2 size, bool sliced) {
    auto* renderer = AddChild(parent, name, position)->AddComponent<Engine::SpriteRenderer>();
    renderer->SetSprite(Ui::WidgetSprite(sprite));
    if (sliced) {
        renderer->SetDrawMode(Engine::SpriteDrawMode::Sliced);
        renderer->SetSize(size);
    }
    renderer->SetColor(color);
    return renderer;
}

// A part of a view, of colour `color`, that fades in from and out to the same colour
// transparent.
void MakeFading(Engine::GameObject* part, AnimatedObjectsController* view, bool sprite, Engine::Color color) {
    // Labels pass false and go without this target component.
    if (sprite) part->AddComponent<Tween::SpriteRendererTarget>();
    // Only the alpha is cleared, so the hue stays the same during the fade: the bar fill goes from
    // (0.36, 0.80, 0.45, 0) to (0.36, 0.80, 0.45, 1). The colour came in by value, so the renderer
    // or label keeps its own.
    color.a = 0.0f;
    auto* fading = part->AddComponent<FadingAnimatedWithDuration>();
    fading->inCurve = std::make_shared<Engine::AnimationCurve>(Engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f));
    fading->outCurve = std::make_shared<Engine::AnimationCurve>(Engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f));
    fading->startInColor = color;
    fading->endOutColor = color;
    // The view drives only what is in this list; a part added to a view without MakeFading does
    // not take part in its fade.
    view->animatedObjects.emplace_back(fading);
}

AnimatedObjectsController* AddView(Engine::Transform* parent, const char* name) {
    auto* view = AddChild(parent, name, Engine::Vector3())->AddComponent<AnimatedObjectsController>();
    view->updateAnimatedObjects.clear();
    return view;
}

// The row template: a description over a bar with its count (the progress view) or a glow
// with "Claim" (the claim view), and the gems button on the right.
void BuildAchievementsCell(Engine::GameObject& root) {
    if (auto* rect = dynamic_cast<Engine::RectTransform*>(root.GetTransform())) rect->SetSizeDelta(ROW_SIZE);
    auto* row = root.AddComponent<AchievementUIElement>();
    Engine::Transform* own = root.GetTransform();

    row->availabilitySprite = AddSprite(own, "Availability", Engine::Vector3(), "frame", STRIPE_COLOR, ROW_SIZE, true);
    // Centred on the bottom edge of the row, y = -230 / 2 = -115, so half of its 6 units lies
    // below the row.
    row->stripeSprite = AddSprite(own, "Stripe", Engine::Vector3(0.0f, -ROW_SIZE.y / 2.0f, 0.0f), "frame", STRIPE_COLOR,
                                  Engine::Vector2(ROW_SIZE.x, 6.0f), true);
    row->descriptionLabel = AddLabel(own, "Description", Engine::Vector3(ROW_LEFT, DESCRIPTION_Y, 0.0f), 46,
                                     TextLabel::HorizontalAlignment::Left);
    row->descriptionMaxWidth = DESCRIPTION_MAX_WIDTH;

    // The progress view.
    AnimatedObjectsController* status = AddView(own, "ProgressView");
    Engine::SpriteRenderer* back =
        AddSprite(status->GetTransform(), "BarBack", Engine::Vector3(BAR_X, BAR_Y, 0.0f), "frame", BAR_BACK_COLOR, BAR_SIZE, true);
    MakeFading(back->GetGameObject(), status, true, BAR_BACK_COLOR);
    // Placed one full bar width to the left of the bar, at x = -160 - 600 = -760, with the size of
    // the bar. At this position its right edge just touches the left end of the bar.
    Engine::GameObject* mask = AddChild(status->GetTransform(), "ProgressMask", Engine::Vector3(BAR_X - BAR_SIZE.x, BAR_Y, 0.0f));
    // The row gets its mask reference only if the object has a RectTransform, since the size and
    // the reference both need that type.
    if (auto* rect = dynamic_cast<Engine::RectTransform*>(mask->GetTransform())) {
        rect->SetSizeDelta(BAR_SIZE);
        row->progressMaskTransform = rect;
    }
    Engine::SpriteRenderer* fill = AddSprite(status->GetTransform(), "BarFill", Engine::Vector3(BAR_X, BAR_Y, 0.0f), "frame",
                                             BAR_FILL_COLOR, BAR_SIZE, true);
    MakeFading(fill->GetGameObject(), status, true, BAR_FILL_COLOR);
    row->progressFillSprite = fill;
    TextLabel* progress = AddLabel(status->GetTransform(), "Progress", Engine::Vector3(BAR_X, BAR_Y, 0.0f), 38);
    MakeFading(progress->GetGameObject(), status, false, WHITE);
    row->progressLabel = progress;
    // Both views take the duration from the row's own field while the template is built. It is a
    // copy of the value, so changing the field later does not by itself change the views.
    status->animationTime = row->progressFullingTime;
    row->statusObjectsController = status;

    // The claim view.
    AnimatedObjectsController* reward = AddView(own, "ClaimView");
    // The glow is 268 by 178, which is 14 units more than the button on each side, so it shows as
    // a rim around the button face.
    Engine::SpriteRenderer* glow = AddSprite(reward->GetTransform(), "Glow", Engine::Vector3(BUTTON_X, 0.0f, 0.0f), "frame",
                                             CLAIM_COLOR, GEMS_BUTTON_SIZE + Engine::Vector2(28.0f, 28.0f), true);
    MakeFading(glow->GetGameObject(), reward, true, CLAIM_COLOR);
    TextLabel* claim = AddLabel(reward->GetTransform(), "Claim", Engine::Vector3(BAR_X, BAR_Y, 0.0f), 48);
    // Looked up while the template is built, not once per row.
    claim->SetText(Engine::LocalizationManager::TextOrKey(CLAIM_KEY));
    // Replaces the white that AddLabel sets, so that the resting colour matches the one the fade
    // below uses.
    claim->SetColor(CLAIM_COLOR);
    MakeFading(claim->GetGameObject(), reward, false, CLAIM_COLOR);
    reward->animationTime = row->progressFullingTime;
    row->rewardObjectsController = reward;

    // The gems button, in both views.
    Engine::GameObject* button = AddChild(own, "GemsButton", Engine::Vector3(BUTTON_X, 0.0f, 0.0f));
    button->AddComponent<Engine::SpriteRenderer>();
    auto* face = button->GetComponent<Engine::SpriteRenderer>();
    face->SetSprite(Ui::WidgetSprite("frame"));
    face->SetDrawMode(Engine::SpriteDrawMode::Sliced);
    face->SetSize(GEMS_BUTTON_SIZE);
    face->SetColor(BUTTON_COLOR);
    auto* collider = button->AddComponent<Engine::BoxCollider2D>();
    // The same size as the face, so the touch area matches what the player sees.
    collider->SetSize(GEMS_BUTTON_SIZE);
    collider->SetIsTrigger(true);
    auto* pressable = button->AddComponent<Button>();
    pressable->Collider = collider;
    // Off while the gems leave it (a collider in their way would catch them) and until the
    // row's views have switched.
    pressable->IsLockTouchesOnClick = true;
    row->achievementButton = pressable;
    AddSprite(button->GetTransform(), "Gem", Engine::Vector3(-60.0f, 0.0f, 0.0f), "gem", WHITE, Engine::Vector2(), false);
    row->rewardLabel = AddLabel(button->GetTransform(), "Reward", Engine::Vector3(40.0f, 0.0f, 0.0f), 52);
}

void BuildAchievementsScene(Engine::Scene) {
    Engine::GameObject* root = Engine::GameObject::CreateUI("AchievementsScreen");
    root->AddComponent<Engine::Canvas>();
    root->AddComponent<Engine::CanvasScaler>();
    auto* screen = root->AddComponent<AchievementsScreen>();
    screen->Reset();
    Engine::Transform* own = root->GetTransform();

    // Covers whatever screen lies below, at every aspect; a little farther from the camera
    // than the rest, so the top bar (drawn at the canvases' own plane) stays over it.
    AddSprite(own, "Backdrop", Engine::Vector3(0.0f, 0.0f, BACKDROP_DEPTH), "frame", BACKDROP_COLOR,
              Engine::Vector2(4000.0f, 4000.0f), true);
    // The references stored from here on are what the screen works with later: CreateRows parents
    // the rows to the content transform, and OnEnable listens to the back button.
    screen->titleLabel = AddLabel(own, "Title", Engine::Vector3(0.0f, TITLE_Y, 0.0f), 72);
    screen->titleLabel->SetText(Engine::LocalizationManager::TextOrKey(TITLE_KEY));
    screen->achievementsContentTransform = AddChild(own, "Content", Engine::Vector3(0.0f, FIRST_ROW_Y, 0.0f))->GetTransform();

    Engine::GameObject* back = AddChild(own, "BackButton", Engine::Vector3(0.0f, BACK_Y, 0.0f));
    auto* face = back->AddComponent<Engine::SpriteRenderer>();
    face->SetSprite(Ui::WidgetSprite("frame"));
    face->SetDrawMode(Engine::SpriteDrawMode::Sliced);
    face->SetSize(BACK_SIZE);
    face->SetColor(BUTTON_COLOR);
    auto* collider = back->AddComponent<Engine::BoxCollider2D>();
    collider->SetSize(BACK_SIZE);
    collider->SetIsTrigger(true);
    auto* button = back->AddComponent<Button>();
    button->Collider = collider;
    screen->backButton = button;
    AddLabel(back->GetTransform(), "Label", Engine::Vector3(), 56)->SetText(Engine::LocalizationManager::TextOrKey(BACK_KEY));
}

} // namespace

// ---- registration and the gems flight -----------------------------------------------------

void AchievementsScreen::RegisterScene() {
    // Has to run before the scene is loaded. CreateRows looks the template up by the same
    // CELL_TEMPLATE name, and without it the screen opens with no rows and an error in the log.
    Engine::SceneManager::RegisterScene(SCENE_NAME, BuildAchievementsScene);
    Engine::Template::Register(CELL_TEMPLATE, BuildAchievementsCell, true);
}

// Replaces the flight set before. Passing an empty function removes it, and SpawnGems then runs
// the callbacks directly.
void AchievementsScreen::SetGemsFlight(GemsFlight flight) { State().gemsFlight = std::move(flight); }

void AchievementsScreen::SpawnGems(int count, Engine::Vector3 from, std::function<void()> onFirstArrival,
                                   std::function<void()> onFinish) {
    // Copied: the flight may replace itself while it runs.
    const GemsFlight flight = State().gemsFlight;
    if (flight) {
        // Both callbacks are moved into the flight, so from here on it alone is responsible for
        // running them.
        flight(count, from, std::move(onFirstArrival), std::move(onFinish));
        return;
    }
    if (onFirstArrival) onFirstArrival();
    if (onFinish) onFinish();
}

// ---- the screen ----------------------------------------------------------------------------

void AchievementsScreen::OnLoaded(const std::any& data) {
    AnimatedWithDurationScreen::OnLoaded(data);
    // The pointer form of any_cast gives null instead of throwing when the data is empty or of
    // another type. The stored type must match exactly: a bare lambda put into the std::any is not
    // recognised and has to be wrapped in a SceneLoadedHandler first. The else branch clears a
    // handler left from an earlier load.
    if (const auto* handler = std::any_cast<Cairn::SceneLoadedHandler>(&data)) sceneLoadedHandler = *handler;
    else sceneLoadedHandler = {};
    // Without a statistics manager the event is skipped and the screen opens as usual.
    if (StatisticsManager* statistics = StatisticsManager::Instance())
        statistics->SendAnalytics(AnalyticsKeys::EngineAnalytics::MISSION_MENU_OPEN,
                                  AnalyticsParameters{{ParametersKeys::SESSIONS_COUNT, statistics->SessionsCount()},
                                                      {ParametersKeys::MATCH_NUMBER, statistics->MatchNumber()}});
}

void AchievementsScreen::OnEnable() {
    AnimatedWithDurationScreen::OnEnable();
    // The back button must already be set when this runs; with an empty reference nothing is
    // subscribed.
    if (Button* button = backButton.Get())
        button->OnPressed.Add(Button::ButtonEvent::DelegateType(this, &AchievementsScreen::OnBackButton));
}

void AchievementsScreen::OnDisable() {
    // Built from the same object and method as in OnEnable, so that it names the subscription made
    // there. Each enable is paired with one removal, which keeps a press from being handled twice
    // after the screen is disabled and enabled again.
    if (Button* button = backButton.Get())
        button->OnPressed.Remove(Button::ButtonEvent::DelegateType(this, &AchievementsScreen::OnBackButton));
    AnimatedWithDurationScreen::OnDisable();
}

// Fits the button's event signature; the sender and the arguments are not needed.
void AchievementsScreen::OnBackButton(Button*, const EventArgs&) { BackButton_OnPressed(); }

// The duration is ignored, because the fade owned by Game is the visible entrance.
void AchievementsScreen::AnimateIn(float, std::function<void()> onCompleted) {
    if (onCompleted) onCompleted();
    // The callback captures nothing, so it stays valid even if the screen is gone when the fade
    // has opened.
    if (Game* game = Game::Instance()) game->OpenAnimation([] { SetActiveTouch(true); });
    CreateRows();
}

void AchievementsScreen::CreateRows() {
    if (_rowsCreated) return;
    // Set before the lookups, so a repeated AnimateIn neither adds a second set of rows nor logs
    // the error again.
    _rowsCreated = true;
    const Engine::Template* cell = Engine::Template::Find(CELL_TEMPLATE);
    AchievementsManager* manager = AchievementsManager::Instance();
    // A missing manager ends here too, under the same message about the template.
    if (!cell || !manager) {
        CustomDebug::LogError(std::string("AchievementsScreen: no template ") + CELL_TEMPLATE);
        return;
    }
    const std::vector<AchievementUIData>& rows = manager->AchievementUiDatas();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        Engine::GameObject* object = Engine::GameObject::Instantiate(cell, achievementsContentTransform.Get(), false);
        AchievementUIElement* row = object ? object->GetComponent<AchievementUIElement>() : nullptr;
        // A row that could not be made is left out of the list, but its place stays empty, since
        // positions follow the index and not the number of rows made.
        if (!row) continue;
        // With the default spacing of 250 the rows sit at 0, -250, -500 and so on below the
        // content. Rows are 230 high, which leaves gaps of 20. A fifth row is centred at 480 -
        // 1000 = -520 on the canvas and ends at -635, above the back button, whose top is at -790
        // + 65 = -725. A sixth would reach -885 and overlap it.
        object->GetTransform()->SetLocalPosition(Engine::Vector3(0.0f, -rowSpacing * static_cast<float>(i), 0.0f));
        // The last argument is true only for the final entry, here decided by index.
        row->Initialize(rows[i], 0.0f, i + 1 == rows.size());
        achievementUiElements.emplace_back(row);
    }
}

void AchievementsScreen::AnimateOut(float, std::function<void()> onCompleted) {
    SetActiveTouch(false);
    Game* game = Game::Instance();
    // With no Game there is no fade to wait for, so the transition is told at once; otherwise it
    // would never finish.
    if (!game) {
        if (onCompleted) onCompleted();
        return;
    }
    // The callback holds the completion by value and does not capture `this`, because completing
    // the transition can lead to the screen being destroyed.
    game->CloseAnimation(
        [onCompleted = std::move(onCompleted)] {
            if (onCompleted) onCompleted();
            // Game is looked up again, as the pointer from the outer call may be out of date by
            // now. Completion comes first, so the old screen is dealt with while the fade still
            // covers it.
            if (Game* root = Game::Instance()) root->OpenAnimation([] { SetActiveTouch(true); });
        },
        true);
}

void AchievementsScreen::BackButton_OnPressed() {
    // No method sets the flag back, so a second press during the closing fade has no effect and
    // the scene is not unloaded twice.
    if (_isClosing) return;
    _isClosing = true;
    QKVibrationManager::PlayVibration(VibrationType::ImpactMedium);
    // AnimateOut locks touch as well, but only once the transition reaches it; locking here covers
    // the time in between.
    SetActiveTouch(false);
    if (Cairn::SceneManager* scenes = Cairn::SceneManager::Instance())
        scenes->UnloadScene(
            std::make_shared<Cairn::SelfAnimatibleOutTransition>(GetGameObject()->GetScene(), sceneLoadedHandler));
}
