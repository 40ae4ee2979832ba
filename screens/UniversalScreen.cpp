/*
 * Builds the top bar's scene in code and then runs the bar. OnLoaded copies the bar's references
 * into one shared TopBarState, and the static operations read only that record, so before the load
 * popups return null and gem flights finish at once. While enabled, the bar listens to three
 * sources: gem count changes start the counting coroutine, scene events edit scenesHistory and
 * recompute what is visible, and going to the background ends the gem puffs in flight. Pressing
 * the settings button turns touch off and opens the page from inside the game's closing animation.
 */
#include "screens/UniversalScreen.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <utility>

#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Canvas.h"
#include "engine/render/CanvasScaler.h"
#include "engine/render/Font.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/ServiceState.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "framework/core/Game.h"
#include "framework/scenes/SceneManager.h"
#include "framework/scenes/SelfAnimatibleInTransition.h"
#include "framework/scenes/SelfAnimatibleOutTransition.h"
#include "platform/activity/QKApplicationStateRegister.h"
#include "platform/vibration/QKVibrationManager.h"
#include "progress/StatisticsManager.h"
#include "screens/Settings.h"
#include "ui/Button.h"
#include "ui/GoodiesPuff.h"
#include "ui/ScaleButton.h"
#include "ui/TextLabel.h"
#include "ui/UIDynamicsSettings.h"
#include "ui/WidgetSprites.h"

namespace {

// The font and colour of the gems label.
constexpr const char* LABEL_FONT = "Fonts/PT_Sans-Bold";
const Engine::Color LABEL_COLOR(1.0f, 1.0f, 1.0f, 1.0f);

// What the static operations read of the loaded bar, and the flying gems of the run.
struct TopBarState {
    Engine::Ref<UniversalScreen> current;
    Engine::Ref<Button> gemsButton;
    Engine::Ref<Engine::RectTransform> rootCanvas;
    // In layout units, copied once in OnLoaded; a later resize of the button would not reach the
    // gem flights.
    Engine::Vector2 gemsButtonSize;
    Engine::Ref<UIDynamicsSettings> settings;
    std::vector<Engine::Ref<GoodiesPuff>> activeFlyingGems;
    // Kept here and not on the bar, so listeners can subscribe before the bar has loaded.
    Engine::Event<> onGemsIncreaseAnimationEnd;
};
TopBarState& State() { return Engine::ServiceState<TopBarState>(); }

// The tuning asset, fetched again whenever the cached one is gone.
UIDynamicsSettings* DynamicsSettings() {
    TopBarState& state = State();
    // The result can still be null, so callers check it: the builder then leaves the visibility
    // lists empty, SpawnGems finishes at once and CountGems jumps straight to the target.
    if (!state.settings) state.settings = UIDynamicsSettings::Instance();
    return state.settings.Get();
}

// The gems button keeps to the canvas's top right corner at every aspect: its centre lies
// this far from the corner (at (380, 880) from the middle of the 1080 by 1920 reference).
// The settings button keeps to the top left corner the same way.
const Engine::Vector2 TOP_RIGHT_CORNER(1.0f, 1.0f);
const Engine::Vector2 TOP_LEFT_CORNER(0.0f, 1.0f);
const Engine::Vector2 GEMS_BUTTON_FROM_CORNER(-160.0f, -80.0f);
const Engine::Vector2 GEMS_BUTTON_SIZE(220.0f, 100.0f);
// With the 1080 by 1920 reference this puts the centre at (-450, 880) from the middle: -540 + 90
// and 960 - 80. Being 100 wide, the button starts 40 units in from the left edge.
const Engine::Vector2 SETTINGS_BUTTON_FROM_CORNER(90.0f, -80.0f);
const Engine::Vector2 SETTINGS_BUTTON_SIZE(100.0f, 100.0f);
constexpr int GEMS_FONT_SIZE = 48;

// A button of `size` at `fromCorner` off the canvas corner `corner`, with a trigger collider
// over its rectangle and `sprite` drawn `iconX` from its centre.
ScaleButton* AddButton(Engine::Transform* parent, const char* name, const Engine::Vector2& corner, const Engine::Vector2& fromCorner,
                       const Engine::Vector2& size, const char* sprite, float iconX) {
    Engine::GameObject* object = Engine::GameObject::CreateUI(name);
    object->GetTransform()->SetParent(parent, false);
    if (auto* rect = dynamic_cast<Engine::RectTransform*>(object->GetTransform())) {
        // Both anchors sit on the same point, so the size delta is the button's full size and the
        // anchored position is a plain offset from that corner.
        rect->SetAnchorMin(corner);
        rect->SetAnchorMax(corner);
        rect->SetSizeDelta(size);
        rect->SetAnchoredPosition(fromCorner);
    }
    // The picture is a child of its own, so the button's View can be changed without touching the
    // object that carries the collider and, for the gems button, the number.
    Engine::GameObject* icon = Engine::GameObject::CreateUI(std::string(name) + "Icon");
    icon->GetTransform()->SetParent(object->GetTransform(), false);
    icon->GetTransform()->SetLocalPosition(Engine::Vector3(iconX, 0.0f, 0.0f));
    icon->AddComponent<Engine::SpriteRenderer>()->SetSprite(Ui::WidgetSprite(sprite));
    auto* collider = object->AddComponent<Engine::BoxCollider2D>();
    collider->SetSize(size);
    collider->SetIsTrigger(true);
    auto* button = object->AddComponent<ScaleButton>();
    button->Collider = collider;
    button->View = icon->GetTransform();
    return button;
}

void BuildUniversalScene(Engine::Scene) {
    Engine::GameObject* root = Engine::GameObject::CreateUI("UniversalScreen");
    // Built switched off, so the bar wakes with its references set.
    root->SetActive(false);
    root->AddComponent<Engine::Canvas>();
    root->AddComponent<Engine::CanvasScaler>();
    auto* bar = root->AddComponent<UniversalScreen>();
    bar->Reset();
    // If the root's transform were not a RectTransform, this reference would stay empty and
    // ShowPopupMessage would return null.
    bar->rootCanvas = dynamic_cast<Engine::RectTransform*>(root->GetTransform());

    bar->settingsButton = AddButton(root->GetTransform(), "SettingsButton", TOP_LEFT_CORNER, SETTINGS_BUTTON_FROM_CORNER,
                                    SETTINGS_BUTTON_SIZE, "gear", 0.0f);
    // The button spans -110 to 110 around its centre, so the icon at -70 sits 40 units in from the
    // left edge and leaves the rest to the number, which is centred at 30.
    ScaleButton* gems = AddButton(root->GetTransform(), "GemsButton", TOP_RIGHT_CORNER, GEMS_BUTTON_FROM_CORNER,
                                  GEMS_BUTTON_SIZE, "gem", -70.0f);
    bar->gemsButton = gems;

    Engine::GameObject* count = Engine::GameObject::CreateUI("GemsLabel");
    count->GetTransform()->SetParent(gems->GetTransform(), false);
    count->GetTransform()->SetLocalPosition(Engine::Vector3(30.0f, 0.0f, 0.0f));
    auto* label = count->AddComponent<TextLabel>();
    label->SetFont(Engine::Font::Load(LABEL_FONT));
    label->SetColor(LABEL_COLOR);
    label->SetFontSize(GEMS_FONT_SIZE);
    label->SetHorizontal(TextLabel::HorizontalAlignment::Center);
    label->SetVertical(TextLabel::VerticalAlignment::Center);
    bar->gemsLabel = label;

    if (const UIDynamicsSettings* settings = DynamicsSettings()) {
        // The stored closing type is a sum of flags: 6 hides both the settings button (2) and the
        // gems (4). When a name is listed twice, the lookup in UpdateScreenElements takes the
        // first entry. Without the tuning asset both lists stay empty and the bar hides nothing.
        for (const UniversalSceneEntry& entry : settings->ScenesAffectingUniversalInfos()) {
            UniversalScreen::LoadingSceneInfo info;
            info.closingType = static_cast<UniversalScreen::ClosingType>(entry.closingType);
            info.sceneName = entry.sceneName;
            bar->scenesAffectingUniversalInfos.push_back(std::move(info));
        }
        for (const UniversalDialogEntry& entry : settings->DialogsAffectingUniversalInfos()) {
            UniversalScreen::LoadingDialogInfo info;
            info.closingType = static_cast<UniversalScreen::ClosingType>(entry.closingType);
            info.dialogName = entry.dialogName;
            bar->dialogsAffectingUniversalInfos.push_back(std::move(info));
        }
    }
    root->SetActive(true);
}

// A scene name as the bar records it: the loaded copy "Settings_01" counts as "Settings".
std::string BaseName(const std::string& name) { return name.substr(0, name.find('_')); }

// Relies on the operator& declared beside the class, which turns the two enum values into an
// integer. A combined value such as 12 contains both Gems (4) and DisableGems (8).
bool Has(UniversalScreen::ClosingType flags, UniversalScreen::ClosingType flag) { return (flags & flag) != 0; }

} // namespace

// ---- static operations ------------------------------------------------------------------

UniversalScreen* UniversalScreen::Current() { return State().current.Get(); }

Engine::Event<>& UniversalScreen::OnGemsIncreaseAnimationEnd() { return State().onGemsIncreaseAnimationEnd; }

const std::vector<Engine::Ref<GoodiesPuff>>& UniversalScreen::ActiveFlyingGems() { return State().activeFlyingGems; }

// Without a scene manager nothing is loaded and onShown is dropped without being called.
void UniversalScreen::Show(Cairn::SceneLoadedHandler onShown) {
    if (Cairn::SceneManager* scenes = Cairn::SceneManager::Instance())
        scenes->LoadScene(std::make_shared<Cairn::SelfAnimatibleInTransition>(SCENE_NAME, std::any(), std::move(onShown)));
}

PopupMessage* UniversalScreen::ShowPopupMessage(const PopupMessage::Data& data) {
    Engine::RectTransform* canvas = State().rootCanvas.Get();
    if (!canvas) return nullptr;
    return PopupMessage::Create(data, canvas);
}

void UniversalScreen::SpawnGems(int spawnCount, Engine::Vector3 startPosition, std::function<void()> onFirstCollide,
                                std::function<void()> onFinish) {
    // The callers' callbacks and whether a gem has arrived.
    struct Flight {
        std::function<void()> onFirstCollide;
        std::function<void()> onFinish;
        bool arrived = false;
        void Collide() {
            // Each arriving gem may call this, but only the first gets through. The flag is set
            // before the callback runs, so a nested call cannot raise it again.
            if (arrived) return;
            arrived = true;
            if (onFirstCollide) onFirstCollide();
        }
        void Finish() {
            // Goes through Collide first, so onFirstCollide has run before onFinish even when no
            // gem arrived.
            Collide();
            if (onFinish) onFinish();
        }
    };
    // Shared by the two lambdas handed to the puff, so the callbacks and the arrived flag outlive
    // this call for as long as the puff needs them.
    auto flight = std::make_shared<Flight>(Flight{std::move(onFirstCollide), std::move(onFinish)});
    TopBarState& state = State();
    Button* button = state.gemsButton.Get();
    const UIDynamicsSettings* settings = DynamicsSettings();
    // Both callbacks run inside this call, so a caller waiting for onFinish is not left hanging
    // when there is nothing to fly to.
    if (!button || !settings) {
        flight->Finish();
        return;
    }
    Engine::Transform* target = button->GetTransform();
    startPosition.z = target->Position().z;
    // The tuning is in layout units and the gems fly in world space: one layout unit is the
    // bar's canvas scale in the world (1 where the canvas is as large as its layout).
    const float unit = std::fabs(target->LossyScale().y) > 0.0f ? std::fabs(target->LossyScale().y) : 1.0f;
    // Particle size, speed and start speed range are converted to world space here: at a canvas
    // scale of 0.01, a tuned speed of 800 becomes 8. The button size goes in unconverted, with the
    // scale passed beside it.
    GoodiesPuff* puff = GoodiesPuff::Invoke(
        startPosition, target, spawnCount, [flight] { flight->Collide(); }, settings->GemsParticleMaterial(),
        settings->GemsParticleSize() * unit, state.gemsButtonSize, [flight] { flight->Finish(); },
        settings->GemsParticleSpeed() * unit, unit, Engine::Vector2(0.0f, 0.0f), settings->GemsStartSpeedRange() * unit);
    if (!puff) {
        flight->Finish();
        return;
    }
    // Takes the puff off the list however it ends, by itself or through
    // OnApplicationEnteredBackground. The handler captures nothing and looks the list up again
    // through State().
    puff->OnPreDestroyed().Add([](GoodiesPuff* gone) {
        std::vector<Engine::Ref<GoodiesPuff>>& flying = State().activeFlyingGems;
        flying.erase(std::remove_if(flying.begin(), flying.end(), [gone](const Engine::Ref<GoodiesPuff>& entry) { return entry.Get() == gone; }),
                     flying.end());
    });
    state.activeFlyingGems.emplace_back(puff);
}

void UniversalScreen::RegisterScene() {
    Engine::SceneManager::RegisterScene(SCENE_NAME, BuildUniversalScene);
    // Messages raised below the top bar (hints, the match) show on its canvas.
    PopupMessage::SetShower(&UniversalScreen::ShowPopupMessage);
}

// ---- the bar ----------------------------------------------------------------------------

void UniversalScreen::OnLoaded(const std::any& data) {
    AnimatedWithDurationScreen::OnLoaded(data);
    TopBarState& state = State();
    state.current = this;
    state.gemsButton = gemsButton;
    state.rootCanvas = rootCanvas;
    if (Button* button = gemsButton.Get())
        if (auto* rect = dynamic_cast<Engine::RectTransform*>(button->GetTransform())) state.gemsButtonSize = rect->SizeDelta();
    // Set directly and not through SetGemsValue, so the first number appears without counting,
    // haptics or the end event.
    if (StatisticsManager* statistics = StatisticsManager::Instance()) currentGemsValue = static_cast<float>(statistics->GemsCount());
    SetGemsText();
}

void UniversalScreen::OnEnable() {
    AnimatedWithDurationScreen::OnEnable();
    if (Button* button = settingsButton.Get())
        button->OnPressed.Add(Button::ButtonEvent::DelegateType(this, &UniversalScreen::SettingsButton_OnPress));
    // Every Add here, like the one on the settings button, needs its matching Remove in OnDisable
    // with the same object and method. A missing one would leave the event calling a disabled or
    // destroyed bar, or calling it twice after the next enable.
    StatisticsManager::GemsCountUpdate().Add(Engine::Delegate<void(int)>(this, &UniversalScreen::SetGemsValue));
    Cairn::SelfAnimatibleInTransition::OnSceneShow().Add(Engine::Delegate<void(std::string)>(this, &UniversalScreen::OnSceneShow));
    Cairn::SelfAnimatibleOutTransition::OnSceneHidden().Add(Engine::Delegate<void(std::string)>(this, &UniversalScreen::OnSceneHidden));
    QKApplicationStateRegister::OnApplicationEnteredBackground().Add(
        Engine::Delegate<void(bool)>(this, &UniversalScreen::OnApplicationEnteredBackground));
}

void UniversalScreen::OnDisable() {
    if (Button* button = settingsButton.Get())
        button->OnPressed.Remove(Button::ButtonEvent::DelegateType(this, &UniversalScreen::SettingsButton_OnPress));
    StatisticsManager::GemsCountUpdate().Remove(Engine::Delegate<void(int)>(this, &UniversalScreen::SetGemsValue));
    Cairn::SelfAnimatibleInTransition::OnSceneShow().Remove(Engine::Delegate<void(std::string)>(this, &UniversalScreen::OnSceneShow));
    Cairn::SelfAnimatibleOutTransition::OnSceneHidden().Remove(Engine::Delegate<void(std::string)>(this, &UniversalScreen::OnSceneHidden));
    QKApplicationStateRegister::OnApplicationEnteredBackground().Remove(
        Engine::Delegate<void(bool)>(this, &UniversalScreen::OnApplicationEnteredBackground));
    AnimatedWithDurationScreen::OnDisable();
}

// ---- the gems label ---------------------------------------------------------------------

void UniversalScreen::SetGemsText() {
    TextLabel* label = gemsLabel.Get();
    if (!label) return;
    // Nearest whole number, halves to the even one, then into 0..999.
    const double shown = std::clamp(std::nearbyint(static_cast<double>(currentGemsValue)), 0.0, static_cast<double>(MAX_GEMS_VALUE));
    label->SetText(std::to_string(static_cast<int>(shown)) + ADDITIONAL_TEXT_ON_GEMS_LABEL);
}

void UniversalScreen::SetGemsValue(int value) {
    // Two counts at once would both add to currentGemsValue. The new count starts from the number
    // reached so far: stopped at 14 on the way to 20, a change to 24 counts on from 14.
    StopAllCoroutines();
    StartCoroutine(CountGems(value));
}

Engine::Routine UniversalScreen::CountGems(int value) {
    const float target = static_cast<float>(value);
    const float sign = target >= currentGemsValue ? 1.0f : -1.0f;
    int frames = DynamicsSettings() ? DynamicsSettings()->FramesCountForGemsChange() : 0;
    if (frames <= 0) {
        // No frames to count over: the label takes the new number at once.
        currentGemsValue = target;
        SetGemsText();
        State().onGemsIncreaseAnimationEnd.Invoke();
        co_return;
    }
    // The frame count is fixed, so a larger change takes larger steps, not longer: 10 to 40 over
    // 30 frames adds 1 a frame, 10 to 310 adds 10. The tiny float errors of the added steps vanish
    // when SetGemsText rounds.
    const float step = std::fabs(target - currentGemsValue) / static_cast<float>(frames);
    int completed = 0;
    co_await Engine::NextFrame();
    while (true) {
        currentGemsValue += step * sign;
        SetGemsText();
        --frames;
        // Counting down stays silent. Counting up plays at completed 0, 3, 6 and so on, which
        // makes 10 haptics over 30 frames.
        if (sign > 0.0f && completed % FRAMES_PER_VIBRATION == 0) QKVibrationManager::PlayVibration(VibrationType::ImpactLight);
        ++completed;
        // Leaves before waiting again, so the end event is raised in the same frame in which the
        // label got its last number.
        if (frames <= 0) break;
        co_await Engine::NextFrame();
    }
    State().onGemsIncreaseAnimationEnd.Invoke();
}

// ---- which elements show ----------------------------------------------------------------

void UniversalScreen::UpdateScreenElements() {
    // Starts at 0, so an empty history or a name found in neither list shows everything. The state
    // is recomputed in full on each call, so nothing carries over from the screen before.
    ClosingType flags{};
    if (!scenesHistory.empty()) {
        std::string key = scenesHistory.back();
        // The offline-reward dialog's entry holds while the dialog is recorded, even when a
        // match has opened after it.
        if (key == "Gameplay" && std::find(scenesHistory.begin(), scenesHistory.end(), "OfflineRewardDialog") != scenesHistory.end())
            key = "OfflineRewardDialog";
        const auto scene = std::find_if(scenesAffectingUniversalInfos.begin(), scenesAffectingUniversalInfos.end(),
                                        [&key](const LoadingSceneInfo& info) { return info.sceneName == key; });
        const auto dialog = std::find_if(dialogsAffectingUniversalInfos.begin(), dialogsAffectingUniversalInfos.end(),
                                         [&key](const LoadingDialogInfo& info) { return info.dialogName == key; });
        // A dialog entry is checked first and replaces a scene entry of the same name; their flags
        // are not combined.
        if (dialog != dialogsAffectingUniversalInfos.end()) flags = dialog->closingType;
        else if (scene != scenesAffectingUniversalInfos.end()) flags = scene->closingType;
    }
    const bool showGems = !Has(flags, ClosingType::Gems);
    if (Button* button = gemsButton.Get()) {
        button->GetGameObject()->SetActive(showGems);
        // Set even while the button is hidden, so the collider is already right when the button
        // shows again.
        if (Engine::Collider2D* collider = button->Collider.Get()) collider->SetEnabled(!Has(flags, ClosingType::DisableGems));
    }
    if (TextLabel* label = gemsLabel.Get()) label->GetGameObject()->SetActive(showGems);
    if (Button* button = settingsButton.Get()) button->GetGameObject()->SetActive(!Has(flags, ClosingType::Settings));
}

void UniversalScreen::OnSceneShow(std::string name) {
    name = BaseName(name);
    // The bar's own scene stays out of the history; otherwise it would become the newest entry and
    // decide the bar's own visibility.
    if (name == SCENE_NAME) return;
    scenesHistory.push_back(std::move(name));
    UpdateScreenElements();
}

void UniversalScreen::OnSceneHidden(std::string name) {
    name = BaseName(name);
    const auto found = std::find(scenesHistory.begin(), scenesHistory.end(), name);
    // Removes one entry, the oldest with that name, wherever it stands, since scenes need not
    // close in the order they opened. A name shown twice stays recorded once, and an unrecorded
    // name changes nothing.
    if (found != scenesHistory.end()) scenesHistory.erase(found);
    UpdateScreenElements();
}

// ---- leaving the app --------------------------------------------------------------------

void UniversalScreen::OnApplicationEnteredBackground(bool background) {
    if (!background) return;
    std::vector<Engine::Ref<GoodiesPuff>>& flying = State().activeFlyingGems;
    // Newest first. Destroying a puff runs its callers' callbacks and takes it off the list.
    for (std::size_t i = flying.size(); i-- > 0;) {
        // One destruction can shorten the list by more than one entry, because the callbacks run
        // inside it. If the list drops from 3 to 1 after index 2, index 1 no longer exists and is
        // skipped.
        if (i >= flying.size()) continue;
        if (GoodiesPuff* puff = flying[i].Get()) Engine::Object::DestroyImmediate(puff->GetGameObject());
        else flying.erase(flying.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

// ---- the settings button ----------------------------------------------------------------

void UniversalScreen::SettingsButton_OnPress(Button*, const EventArgs&) {
    Cairn::SceneManager* scenes = Cairn::SceneManager::Instance();
    if (!scenes) return;
    const std::vector<std::string>& opened = scenes->CurrentOpenedScenes();
    // All the checks that can give up come before touch is turned off, so an abandoned press never
    // leaves the game without input.
    if (std::find(opened.begin(), opened.end(), SETTINGS_SCENE_NAME) != opened.end()) return;
    // Until the settings page is built there is nothing to open.
    if (!Engine::SceneManager::IsSceneRegistered(SETTINGS_SCENE_NAME)) return;
    QKVibrationManager::PlayVibration(VibrationType::ImpactMedium);
    Game* game = Game::Instance();
    if (!game) return;
    game->SetActiveTouch(false);
    game->CloseAnimation(
        [] {
            // Runs once when the page has loaded and once more when it has closed.
            Cairn::SceneLoadedHandler uncover([](Engine::Scene) {
                if (Game* root = Game::Instance()) {
                    root->OpenAnimation();
                    root->SetActiveTouch(true);
                }
            });
            Settings::Show(uncover);
        },
        true);
}
