#include "screens/UniversalScreen.h"

#include <memory>
#include <string>
#include <utility>

#include "engine/render/Canvas.h"
#include "engine/render/CanvasScaler.h"
#include "engine/render/Font.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/ServiceState.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "progress/StatisticsManager.h"
#include "ui/GoodiesPuff.h"
#include "ui/TextLabel.h"
#include "ui/UIDynamicsSettings.h"
#include "ui/WidgetSprites.h"

namespace {

// The font and colour of every label here.
constexpr const char* LABEL_FONT = "Fonts/PT_Sans-Bold";
const Engine::Color LABEL_COLOR(1.0f, 1.0f, 1.0f, 1.0f);

// The loaded bar: the one for the run once the start-up has opened it.
struct TopBarState {
    Engine::Ref<UniversalScreen> current;
    Engine::Vector2 gemsButtonSize;
};
TopBarState& State() { return Engine::ServiceState<TopBarState>(); }

// The gems button keeps to the canvas's top right corner at every aspect: its centre lies
// this far from the corner (at (380, 880) from the middle of the 1080 by 1920 reference).
const Engine::Vector2 GEMS_BUTTON_TOP_RIGHT_CORNER(1.0f, 1.0f);
const Engine::Vector2 GEMS_BUTTON_FROM_CORNER(-160.0f, -80.0f);
const Engine::Vector2 GEMS_BUTTON_SIZE(220.0f, 100.0f);
constexpr int GEMS_FONT_SIZE = 48;

void BuildUniversalScene(Engine::Scene) {
    Engine::GameObject* root = Engine::GameObject::CreateUI("UniversalScreen");
    root->AddComponent<Engine::Canvas>();
    root->AddComponent<Engine::CanvasScaler>();
    auto* bar = root->AddComponent<UniversalScreen>();
    bar->Reset();
    bar->rootCanvas = dynamic_cast<Engine::RectTransform*>(root->GetTransform());

    Engine::GameObject* gems = Engine::GameObject::CreateUI("GemsButton");
    gems->GetTransform()->SetParent(root->GetTransform(), false);
    auto* gemsRect = dynamic_cast<Engine::RectTransform*>(gems->GetTransform());
    if (gemsRect) {
        gemsRect->SetAnchorMin(GEMS_BUTTON_TOP_RIGHT_CORNER);
        gemsRect->SetAnchorMax(GEMS_BUTTON_TOP_RIGHT_CORNER);
        gemsRect->SetSizeDelta(GEMS_BUTTON_SIZE);
        gemsRect->SetAnchoredPosition(GEMS_BUTTON_FROM_CORNER);
    }
    bar->gemsButton = gemsRect;

    Engine::GameObject* icon = Engine::GameObject::CreateUI("GemIcon");
    icon->GetTransform()->SetParent(gems->GetTransform(), false);
    icon->GetTransform()->SetLocalPosition(Engine::Vector3(-70.0f, 0.0f, 0.0f));
    icon->AddComponent<Engine::SpriteRenderer>()->SetSprite(Ui::WidgetSprite("gem"));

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
}

} // namespace

UniversalScreen* UniversalScreen::Current() { return State().current.Get(); }

PopupMessage* UniversalScreen::ShowPopupMessage(const PopupMessage::Data& data) {
    UniversalScreen* bar = Current();
    if (!bar || !bar->rootCanvas) return nullptr;
    return PopupMessage::Create(data, bar->rootCanvas.Get());
}

void UniversalScreen::SpawnGems(int spawnCount, Engine::Vector3 startPosition, std::function<void()> onFirstCollide,
                                std::function<void()> onFinish) {
    UniversalScreen* bar = Current();
    // The first arrival and the end each run once, whatever the puff does.
    auto first = std::make_shared<std::function<void()>>(std::move(onFirstCollide));
    auto collide = [first] {
        if (*first) std::exchange(*first, {})();
    };
    auto finish = [collide, onFinish = std::move(onFinish)] {
        collide();
        if (onFinish) onFinish();
    };
    Engine::Transform* target = bar && bar->gemsButton ? bar->gemsButton.Get() : nullptr;
    if (!target || spawnCount <= 0) {
        finish();
        return;
    }
    startPosition.z = target->Position().z;
    const UIDynamicsSettings* settings = UIDynamicsSettings::Instance();
    GoodiesPuff* puff = GoodiesPuff::Invoke(startPosition, target, spawnCount, collide, settings->GemsParticleMaterial(),
                                            settings->GemsParticleSize(), State().gemsButtonSize, finish,
                                            settings->GemsParticleSpeed(), 1.0f, Engine::Vector2(0.0f, 0.0f),
                                            settings->GemsStartSpeedRange());
    if (!puff) finish();
}

void UniversalScreen::RegisterScene() {
    Engine::SceneManager::RegisterScene(SCENE_NAME, BuildUniversalScene);
    // Messages raised below the top bar (hints, the match) show on its canvas.
    PopupMessage::SetShower(&UniversalScreen::ShowPopupMessage);
}

void UniversalScreen::OnLoaded(const std::any& data) {
    SceneScreen::OnLoaded(data);
    State().current = this;
    if (Engine::RectTransform* button = gemsButton.Get()) State().gemsButtonSize = button->SizeDelta();
    if (StatisticsManager* statistics = StatisticsManager::Instance()) OnGemsCountUpdate(statistics->GemsCount());
}

void UniversalScreen::OnEnable() {
    StatisticsManager::GemsCountUpdate().Add(Engine::Delegate<void(int)>(this, &UniversalScreen::OnGemsCountUpdate));
}

void UniversalScreen::OnDisable() {
    StatisticsManager::GemsCountUpdate().Remove(Engine::Delegate<void(int)>(this, &UniversalScreen::OnGemsCountUpdate));
}

void UniversalScreen::OnGemsCountUpdate(int value) {
    if (TextLabel* label = gemsLabel.Get()) label->SetText(std::to_string(value));
}
