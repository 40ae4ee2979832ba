#include "screens/ResultScreen.h"

#include <memory>
#include <utility>

#include "animation/actions/ColorActions.h"
#include "animation/tweens/Delay.h"
#include "animation/tweens/Invoke.h"
#include "animation/tweens/Sequence.h"
#include "artworks/catalogue/ArtworkData.h"
#include "artworks/catalogue/ArtworksLibrary.h"
#include "engine/localization/LocalizationManager.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Canvas.h"
#include "engine/render/CanvasScaler.h"
#include "engine/render/Font.h"
#include "engine/runtime/ServiceState.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneManager.h"
#include "framework/core/Game.h"
#include "framework/scenes/SceneManager.h"
#include "framework/scenes/SelfAnimatibleInTransition.h"
#include "framework/scenes/SelfAnimatibleOutTransition.h"
#include "framework/time/GameScheduler.h"
#include "platform/vibration/QKVibrationManager.h"
#include "progress/AdvertisingManager.h"
#include "progress/StatisticsManager.h"
#include "puzzle/Gameplay.h"
#include "puzzle/SphereObject.h"
#include "ui/Button.h"
#include "ui/SphereSettings.h"
#include "ui/TextLabel.h"

namespace {

// The font and colour of every label here.
constexpr const char* LABEL_FONT = "Fonts/PT_Sans-Bold";
const Engine::Color LABEL_COLOR(1.0f, 1.0f, 1.0f, 1.0f);


constexpr const char* TAP_TO_CONTINUE_KEY = "Result.TapToContinue";
// The layout on the 1080 by 1920 reference canvas: the picture stays in the middle, the
// title and the hint sit below it.
constexpr float TITLE_Y = -640.0f;
constexpr float HINT_Y = -760.0f;
constexpr int TITLE_FONT_SIZE = 72;
constexpr int HINT_FONT_SIZE = 40;
const Engine::Vector2 REFERENCE_SIZE(1080.0f, 1920.0f);

void SetActiveTouch(bool value) {
    if (Game* game = Game::Instance()) game->SetActiveTouch(value);
}

// Fades the label's alpha to `alpha` over `time`, then calls `callback` (may be empty).
void FadeLabel(TextLabel* label, float alpha, float time, std::function<void()> callback) {
    if (!label) {
        if (callback) callback();
        return;
    }
    Engine::Color target = label->Color();
    target.a = alpha;
    label->RunTween(std::make_shared<Tween::Sequence>(
        std::make_shared<Tween::ColorTo>(target, time),
        std::make_shared<Tween::InvokeAction<>>([callback = std::move(callback)] {
            if (callback) callback();
        })));
}

void SetLabelAlpha(TextLabel* label, float alpha) {
    if (!label) return;
    Engine::Color color = label->Color();
    color.a = alpha;
    label->SetColor(color);
}

TextLabel* AddLabel(Engine::Transform* parent, const char* name, float y, int fontSize) {
    Engine::GameObject* object = Engine::GameObject::CreateUI(name);
    object->GetTransform()->SetParent(parent, false);
    object->GetTransform()->SetLocalPosition(Engine::Vector3(0.0f, y, 0.0f));
    auto* label = object->AddComponent<TextLabel>();
    label->SetFont(Engine::Font::Load(LABEL_FONT));
    label->SetColor(LABEL_COLOR);
    label->SetFontSize(fontSize);
    label->SetHorizontal(TextLabel::HorizontalAlignment::Center);
    label->SetVertical(TextLabel::VerticalAlignment::Center);
    return label;
}

void BuildResultScene(Engine::Scene) {
    Engine::GameObject* root = Engine::GameObject::CreateUI("ResultScreen");
    root->AddComponent<Engine::Canvas>();
    root->AddComponent<Engine::CanvasScaler>();
    auto* screen = root->AddComponent<ResultScreen>();
    screen->Reset();

    screen->titleLabel = AddLabel(root->GetTransform(), "Title", TITLE_Y, TITLE_FONT_SIZE);
    screen->hintLabel = AddLabel(root->GetTransform(), "TapToContinue", HINT_Y, HINT_FONT_SIZE);

    // The whole screen is the close button: a tap anywhere goes on to the next match.
    Engine::GameObject* closeArea = Engine::GameObject::CreateUI("CloseButton");
    closeArea->GetTransform()->SetParent(root->GetTransform(), false);
    auto* collider = closeArea->AddComponent<Engine::BoxCollider2D>();
    collider->SetSize(REFERENCE_SIZE);
    collider->SetIsTrigger(true);
    auto* button = closeArea->AddComponent<Button>();
    button->Collider = collider;
    screen->nextButton = button;
}

} // namespace

// ---- static entry and events ----------------------------------------------------------

// The events are kept by those who follow them, below this screen: the sphere, the
// catalogue and the match screen.
Engine::Event<>& ResultScreen::OnCloseButtonPressed() { return SphereObject::ResultCloseButtonPressed(); }
Engine::Event<float, float>& ResultScreen::OnResultScreenDriveIn() { return SphereObject::ResultScreenDriveIn(); }
Engine::Event<float, float>& ResultScreen::OnResultScreenDriveOff() { return SphereObject::ResultScreenDriveOff(); }
Engine::Event<>& ResultScreen::OnArtworkCompleteFully() { return ArtworksLibrary::ArtworkCompleteFully(); }
Engine::Event<bool>& ResultScreen::OnResultHideBegin() { return Gameplay::OnResultHideBegin(); }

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

void ResultScreen::CompleteArtwork() {
    if (StatisticsManager* statistics = StatisticsManager::Instance())
        statistics->SetArtworksCompletedGlobally(statistics->ArtworksCompletedGlobally() + 1);
    OnArtworkCompleteFully().Invoke();
}

void ResultScreen::RegisterScene() {
    Engine::SceneManager::RegisterScene(SCENE_NAME, BuildResultScene);
    // The match screen opens this screen when its match ends.
    Gameplay::SetResultShower([](bool victory, Gameplay* screen, bool isGallery, float lowerArtYPosition) {
        Show({}, victory, screen, {}, isGallery, lowerArtYPosition);
    });
}

// ---- the screen -----------------------------------------------------------------------

void ResultScreen::Start() {
    SceneScreen::Start();
    if (Button* button = nextButton.Get())
        button->OnPressed.Add(Button::ButtonEvent::DelegateType::Keyed(this, [this](Button*, const EventArgs&) {
            CloseButton_OnPress();
        }));
}

void ResultScreen::OnDestroy() {
    if (Button* button = nextButton.Get())
        button->OnPressed.Remove(Button::ButtonEvent::DelegateType::Keyed(this, [](Button*, const EventArgs&) {}));
}

void ResultScreen::OnLoaded(const std::any& record) {
    SceneScreen::OnLoaded(record);
    if (const Data* given = std::any_cast<Data>(&record)) data = *given;
    SetActiveTouch(false);
    if (AdvertisingManager* ads = AdvertisingManager::Instance()) ads->HideBanner();

    std::string title;
    if (::Gameplay* gameplay = data.Gameplay.Get())
        if (const auto& match = gameplay->DataProperty(); match && match->ArtworkData)
            title = Engine::LocalizationManager::TextOrKey(match->ArtworkData->LocalizedKey());
    if (TextLabel* label = titleLabel.Get()) label->SetText(title);
    if (TextLabel* label = hintLabel.Get()) label->SetText(Engine::LocalizationManager::TextOrKey(TAP_TO_CONTINUE_KEY));
    SetLabelAlpha(titleLabel.Get(), 0.0f);
    SetLabelAlpha(hintLabel.Get(), 0.0f);
    if (!data.Victory) return;

    // The elements come in; the end of the last fade gives the player the touch back.
    FadeLabel(titleLabel.Get(), 1.0f, uiElementsAvailabilityTime, {});
    const Engine::Ref<ResultScreen> self(this);
    FadeLabel(hintLabel.Get(), 1.0f, uiElementsAvailabilityTime, [self] {
        ResultScreen* screen = self.Get();
        if (!screen || screen->_isClosing) return;
        screen->_isOpen = true;
        SetActiveTouch(true);
        if (auto in = std::exchange(screen->_pendingIn, {})) in();
    });
}

void ResultScreen::CloseButton_OnPress() {
    if (!_isOpen || _isClosing) return;
    QKVibrationManager::PlayVibration(VibrationType::ImpactMedium);
    OnCloseButtonPressed().Invoke();
    if (!isArtworkCompleteEventSended) {
        CompleteArtwork();
        isArtworkCompleteEventSended = true;
    }
    Close(RES_EXIT);
}

void ResultScreen::BackButtonPressed() {
    SceneScreen::BackButtonPressed();
    if (!_isOpen || _isClosing) return;
    Close(RES_EXIT);
}

void ResultScreen::Close(const std::string& result) {
    if (_isClosing) return;
    _isClosing = true;
    _isOpen = false;
    SetActiveTouch(false);
    QKVibrationManager::PlayVibration(VibrationType::ImpactMedium);
    Cairn::SceneManager* scenes = Cairn::SceneManager::Instance();
    const Engine::Scene scene = GetGameObject()->GetScene();
    if (result == RES_REPLAY) {
        auto onClose = data.OnClose;
        if (scenes)
            scenes->UnloadScene(std::make_shared<Cairn::SelfAnimatibleOutTransition>(
                scene, Cairn::SceneLoadedHandler([onClose](Engine::Scene) {
                    SetActiveTouch(true);
                    if (onClose) onClose(RES_REPLAY);
                })));
        return;
    }
    auto onClose = data.OnClose;
    auto finish = [scene, onClose] {
        if (Cairn::SceneManager* manager = Cairn::SceneManager::Instance())
            manager->UnloadScene(std::make_shared<Cairn::SelfAnimatibleOutTransition>(
                scene, Cairn::SceneLoadedHandler([](Engine::Scene) { SetActiveTouch(true); })));
        if (onClose) onClose(RES_NEXT_TUTORIAL);
    };
    if (AdvertisingManager* ads = AdvertisingManager::Instance()) ads->ShowInterstitial(finish);
    else finish();
}

void ResultScreen::AnimateIn(std::function<void()> onCompleted) {
    // The elements come in through OnLoaded's fades; the transition ends with them, so the
    // scene manager holds no open transition while the screen is up.
    if (_isOpen || !data.Victory) {
        if (onCompleted) onCompleted();
        return;
    }
    _pendingIn = std::move(onCompleted);
}

void ResultScreen::AnimateOut(std::function<void()> onCompleted) {
    OnResultHideBegin().Invoke(false);
    FadeLabel(titleLabel.Get(), 0.0f, uiElementsAvailabilityTime, {});
    FadeLabel(hintLabel.Get(), 0.0f, uiElementsAvailabilityTime, {});
    const float delay = SphereSettings::Instance()->OutAnimationTime();
    Scheduler* scheduler = Scheduler::Instance();
    if (!scheduler) {
        if (onCompleted) onCompleted();
        return;
    }
    scheduler->CallMethodWithDelay(this, Scheduler::Action([onCompleted = std::move(onCompleted)] {
        if (onCompleted) onCompleted();
    }), delay);
}
