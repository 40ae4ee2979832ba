/*
 * Pays out a reward through a small state machine driven by one button. OnLoaded receives the
 * amount and the callback, and OnShown starts the first state after a delay. From there a tap
 * rolls the counter, the end of the roll opens a timed offer to multiply the reward by watching a
 * video, and the end of the offer leaves a plain claim. SetCurrentState switches the button text,
 * the bar and the countdown, while GetRewardAndClose spawns the gems, reports the claim and
 * closes. Touch is locked during the roll, the video and the payout.
 */
#include "screens/OfflineRewardDialog.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

#include "animation/actions/ColorActions.h"
#include "animation/tweens/Invoke.h"
#include "animation/tweens/Sequence.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/SkeletonAnimation.h"
#include "engine/localization/LocalizationManager.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Mathf.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Canvas.h"
#include "engine/render/CanvasScaler.h"
#include "engine/render/Font.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"
#include "framework/core/Game.h"
#include "framework/dialogs/DialogIntention.h"
#include "framework/dialogs/DialogManager.h"
#include "framework/scenes/SelfAnimatibleInTransition.h"
#include "framework/scenes/SelfAnimatibleOutTransition.h"
#include "framework/time/GameScheduler.h"
#include "platform/vibration/QKVibrationManager.h"
#include "progress/AdvertisingManager.h"
#include "progress/StatisticsManager.h"
#include "progress/achievements/AchievementsManager.h"
#include "screens/UniversalScreen.h"
#include "ui/CounterNumber.h"
#include "ui/ScaleButton.h"
#include "ui/ScrollingCounterElement.h"
#include "ui/ScrollingCounterRoot.h"
#include "ui/TextLabel.h"
#include "ui/UIDynamicsSettings.h"
#include "ui/WidgetSprites.h"

namespace {

using State = OfflineRewardDialog::OfflineRewardState;

constexpr const char* LABEL_FONT = "Fonts/PT_Sans-Bold";
constexpr const char* TITLE_KEY = "OfflineReward.Title";
constexpr const char* START_KEY = "OfflineReward.Count";
constexpr const char* DOUBLE_KEY = "OfflineReward.Double";
constexpr const char* CLAIM_KEY = "OfflineReward.Claim";
const Engine::Vector2 PANEL_SIZE(860.0f, 900.0f);
const Engine::Vector2 BUTTON_SIZE(640.0f, 160.0f);
const Engine::Vector2 COUNTDOWN_SIZE(600.0f, 24.0f);
const Engine::Color PANEL_COLOR(0.16f, 0.18f, 0.25f, 0.96f);
const Engine::Color BUTTON_COLOR(0.22f, 0.62f, 0.36f, 1.0f);
const Engine::Color COUNTDOWN_COLOR(1.0f, 0.82f, 0.25f, 1.0f);
// The Game's fade-in follows the covered screen by this long.
constexpr float OPEN_ANIMATION_DELAY = 0.1f;
// The distance between the counter's digit columns.
constexpr float COUNTER_COLUMN_WIDTH = 120.0f;

void LockTouch(bool locked) {
    if (Game* game = Game::Instance()) game->SetActiveTouch(!locked);
}

TextLabel* AddLabel(Engine::Transform* parent, const char* name, float y, int fontSize, const std::string& text) {
    Engine::GameObject* object = Engine::GameObject::CreateUI(name);
    object->GetTransform()->SetParent(parent, false);
    object->GetTransform()->SetLocalPosition(Engine::Vector3(0.0f, y, 0.0f));
    auto* label = object->AddComponent<TextLabel>();
    label->SetFont(Engine::Font::Load(LABEL_FONT));
    label->SetColor(Engine::Color(1.0f, 1.0f, 1.0f, 1.0f));
    label->SetFontSize(fontSize);
    label->SetHorizontal(TextLabel::HorizontalAlignment::Center);
    label->SetVertical(TextLabel::VerticalAlignment::Center);
    label->SetText(text);
    return label;
}

Engine::SpriteRenderer* AddPanel(Engine::GameObject* object, const Engine::Vector2& size, const Engine::Color& color) {
    auto* panel = object->AddComponent<Engine::SpriteRenderer>();
    panel->SetSprite(Ui::WidgetSprite("frame"));
    panel->SetDrawMode(Engine::SpriteDrawMode::Sliced);
    panel->SetSize(size);
    panel->SetColor(color);
    return panel;
}

// The button's two animations: a pop in and a dip.
void AddButtonAnimations(Engine::SkeletonAnimation* animation, const std::string& show, const std::string& hide) {
    Engine::Runtime* runtime = Engine::Runtime::Instance();
    // Without a runtime nothing can own the clips, so the button stays without animations, and
    // WaitingX2Reward then finds no show clip and skips its first wait.
    if (!runtime) return;
    auto* showClip = runtime->Adopt(std::make_unique<Engine::AnimationClip>(show));
    // The pop starts at 0.92, the scale at which the dip ends, so a hide followed by a show runs
    // on without a jump; it overshoots to 1.06 at 0.2 s and settles at 1 at 0.35 s.
    const Engine::AnimationCurve pop({{0.0f, 0.92f}, {0.2f, 1.06f}, {0.35f, 1.0f}});
    showClip->SetCurve("", Engine::AnimatedProperty::LocalScaleX, pop);
    showClip->SetCurve("", Engine::AnimatedProperty::LocalScaleY, pop);
    animation->AddAnimation(show, showClip);
    auto* hideClip = runtime->Adopt(std::make_unique<Engine::AnimationClip>(hide));
    const Engine::AnimationCurve dip({{0.0f, 1.0f}, {0.2f, 0.92f}});
    hideClip->SetCurve("", Engine::AnimatedProperty::LocalScaleX, dip);
    hideClip->SetCurve("", Engine::AnimatedProperty::LocalScaleY, dip);
    animation->AddAnimation(hide, hideClip);
}

void BuildOfflineRewardDialogScene(Engine::Scene) {
    Engine::GameObject* root = Engine::GameObject::CreateUI(OfflineRewardDialog::SCENE_NAME);
    root->AddComponent<Engine::Canvas>();
    root->AddComponent<Engine::CanvasScaler>();
    auto* dialog = root->AddComponent<OfflineRewardDialog>();
    dialog->Reset();

    Engine::GameObject* frame = Engine::GameObject::CreateUI("Frame");
    frame->GetTransform()->SetParent(root->GetTransform(), false);
    auto* frameRect = dynamic_cast<Engine::RectTransform*>(frame->GetTransform());
    if (frameRect) frameRect->SetSizeDelta(PANEL_SIZE);
    AddPanel(frame, PANEL_SIZE, PANEL_COLOR);
    dialog->frame = frameRect;

    AddLabel(frame->GetTransform(), "Title", 330.0f, 64, Engine::LocalizationManager::TextOrKey(TITLE_KEY));

    Engine::GameObject* counter = Engine::GameObject::CreateUI("Counter");
    counter->GetTransform()->SetParent(frame->GetTransform(), false);
    counter->GetTransform()->SetLocalPosition(Engine::Vector3(0.0f, 80.0f, 0.0f));
    auto* counterRoot = counter->AddComponent<ScrollingCounterRoot>();
    counterRoot->elementsRoot = counter->GetTransform();
    dialog->counterRoot = counterRoot;

    Engine::GameObject* countdown = Engine::GameObject::CreateUI("WaitingX2Reward");
    countdown->GetTransform()->SetParent(frame->GetTransform(), false);
    countdown->GetTransform()->SetLocalPosition(Engine::Vector3(0.0f, -150.0f, 0.0f));
    Engine::SpriteRenderer* countdownRenderer = AddPanel(countdown, COUNTDOWN_SIZE, COUNTDOWN_COLOR);
    // SetCutoff writes the countdown to this renderer's material, so the default one is put in
    // when the panel has none.
    if (!countdownRenderer->SharedMaterial()) countdownRenderer->SetSharedMaterial(Engine::SpriteRenderer::DefaultMaterial());
    dialog->waitingX2RewardRender = countdownRenderer;

    Engine::GameObject* button = Engine::GameObject::CreateUI("NextButton");
    button->GetTransform()->SetParent(frame->GetTransform(), false);
    button->GetTransform()->SetLocalPosition(Engine::Vector3(0.0f, -290.0f, 0.0f));
    AddPanel(button, BUTTON_SIZE, BUTTON_COLOR);
    auto* collider = button->AddComponent<Engine::BoxCollider2D>();
    collider->SetSize(BUTTON_SIZE);
    collider->SetIsTrigger(true);
    auto* scaleButton = button->AddComponent<ScaleButton>();
    scaleButton->Collider = collider;
    dialog->nextButton = scaleButton;
    auto* animation = button->AddComponent<Engine::SkeletonAnimation>();
    AddButtonAnimations(animation, dialog->showAnimationName, dialog->hideAnimationName);
    dialog->nextButtonAnimation = animation;
    TextLabel* text = AddLabel(button->GetTransform(), "Label", 0.0f, 56, "");
    // The label starts empty and transparent; the first state's SwitchButtonText fades it in.
    text->SetColor(Engine::Color(1.0f, 1.0f, 1.0f, 0.0f));
    dialog->nextButtonText = text;

    // Scrolling and GetReward have no entry, so SetCurrentState only hides the text for them. A
    // key given for either would start a text switch that the hide right after it then stops.
    dialog->textKeysForStates = {{State::StartScrollWaiting, START_KEY},
                                 {State::X2RewardWaiting, DOUBLE_KEY},
                                 {State::ClaimWaiting, CLAIM_KEY}};
}

} // namespace

void OfflineRewardDialog::RegisterScene() {
    Engine::SceneManager::RegisterScene(SCENE_NAME, BuildOfflineRewardDialogScene);
    StatisticsManager::SetOfflineRewardDialogOpener([](int rewardValue, std::function<void(int)> onClaim, std::function<void()> onClosed) {
        Show(rewardValue, std::move(onClaim), Cairn::DialogHandler([onClosed = std::move(onClosed)](Cairn::Dialog*, const std::string&) {
            if (onClosed) onClosed();
        }));
    });
}

void OfflineRewardDialog::Show(int rewardValue, std::function<void(int)> onClaimCallback, Cairn::DialogHandler handler) {
    Cairn::DialogManager* dialogs = Cairn::DialogManager::Instance();
    if (!dialogs) return;
    using Intention = Cairn::DialogIntention<Cairn::SelfAnimatibleInTransition, Cairn::SelfAnimatibleOutTransition>;
    // The record must hold exactly the type Data, because OnLoaded reads it back with any_cast,
    // which gives null for any other type and leaves the dialog with the data it already has.
    auto intention = std::make_shared<Intention>(SCENE_NAME, std::any(Data{rewardValue, std::move(onClaimCallback)}),
                                                 std::move(handler), RES_CANCELED, Cairn::SceneLoadedHandler{},
                                                 Cairn::SceneLoadedHandler{}, std::string());
    dialogs->OpenDialog(intention);
}

void OfflineRewardDialog::OnLoaded(const std::any& record) {
    if (const Data* given = std::any_cast<Data>(&record)) data = *given;
    if (ScrollingCounterRoot* counter = counterRoot.Get()) {
        counter->Initialize(data.rewardValue);
        LayOutCounter();
    }
    SetWaitingRenderVisible(false);
    Dialog::OnLoaded(record);
}

void OfflineRewardDialog::Start() {
    Dialog::Start();
    if (ScaleButton* button = nextButton.Get()) {
        button->OnPressed.Add(Button::ButtonEvent::DelegateType::Keyed(this, [this](Button*, const EventArgs&) {
            QKVibrationManager::PlayVibration(VibrationType::ImpactMedium);
            NextButton_OnPressed();
        }));
    }
}

// Takes back both subscriptions. The gems event is static and outlives the dialog, and
// gemsCountSubscribed tells whether closeWhenCounted has already left it.
void OfflineRewardDialog::OnDestroy() {
    if (ScaleButton* button = nextButton.Get())
        button->OnPressed.Remove(Button::ButtonEvent::DelegateType::Keyed(this, [](Button*, const EventArgs&) {}));
    if (gemsCountSubscribed) UniversalScreen::OnGemsIncreaseAnimationEnd().Remove(Engine::Delegate<void()>::Keyed(this, [] {}));
    Dialog::OnDestroy();
}

void OfflineRewardDialog::AnimateIn(std::function<void()> onCompleted) {
    if (onCompleted) onCompleted();
}

// Runs the Game's close animation, reports completion, and then lets the Game open again over the
// screen beneath. Touch, locked since the claim, is given back in that last step. Without a Game
// only completion is reported.
void OfflineRewardDialog::AnimateOut(std::function<void()> onCompleted) {
    Game* game = Game::Instance();
    if (!game) {
        if (onCompleted) onCompleted();
        return;
    }
    game->CloseAnimation([onCompleted = std::move(onCompleted)] {
        if (onCompleted) onCompleted();
        Game* covered = Game::Instance();
        Scheduler* scheduler = Scheduler::Instance();
        if (!covered) return;
        auto reopen = [] {
            if (Game* g = Game::Instance()) {
                g->OpenAnimation();
                g->SetActiveTouch(true);
            }
        };
        if (scheduler) {
            // The delayed call belongs to the Game and captures nothing, so it does not depend on
            // this dialog, whose scene may be gone by then.
            scheduler->CallMethodWithDelay(covered, Scheduler::Action(reopen), OPEN_ANIMATION_DELAY);
        } else {
            reopen();
        }
    });
}

// Leaves the state at None for delayBeforeStartAnimation seconds, during which
// NextButton_OnPressed ignores taps. The delayed call checks for None again, so it cannot throw a
// dialog that has moved on back to its first state.
void OfflineRewardDialog::OnShown() {
    Scheduler* scheduler = Scheduler::Instance();
    if (!scheduler) {
        SetCurrentState(State::StartScrollWaiting);
        return;
    }
    scheduler->CallMethodWithDelay(this, Scheduler::Action([this] {
        if (currentState == State::None) SetCurrentState(State::StartScrollWaiting);
    }), delayBeforeStartAnimation);
}

// Stores the new state, switches the text when the state has a key, and then runs the state's own
// step. Setting the current state again does nothing, so X2RewardWaiting set twice in a row starts
// one countdown.
void OfflineRewardDialog::SetCurrentState(OfflineRewardState value) {
    if (value == currentState) return;
    currentState = value;
    const auto entry = std::find_if(textKeysForStates.begin(), textKeysForStates.end(),
                                    [value](const StateTextKey& e) { return e.state == value; });
    if (entry != textKeysForStates.end() && !entry->textKey.empty()) SwitchButtonText(entry->textKey);
    switch (value) {
    case State::Scrolling:
    case State::GetReward:
        SetWaitingRenderVisible(false);
        HideButtonText();
        break;
    case State::X2RewardWaiting: StartCoroutine(WaitingX2Reward()); break;
    case State::ClaimWaiting: SetWaitingRenderVisible(false); break;
    case State::None:
    case State::StartScrollWaiting: break;
    }
}

// Gives the tap the meaning of the current state: start the roll, watch the video, or claim. In
// None, Scrolling and GetReward a tap does nothing, so a second tap during the payout cannot claim
// again.
void OfflineRewardDialog::NextButton_OnPressed() {
    switch (currentState) {
    case State::StartScrollWaiting: {
        LockTouch(true);
        SetCurrentState(State::Scrolling);
        const Engine::Ref<OfflineRewardDialog> self(this);
        auto finished = [self] {
            // Touch comes back before the dialog is looked up, so it is not left locked when the
            // dialog is gone; the video's callback keeps the same order.
            LockTouch(false);
            if (OfflineRewardDialog* dialog = self.Get()) dialog->SetCurrentState(State::X2RewardWaiting);
        };
        if (ScrollingCounterRoot* counter = counterRoot.Get()) {
            counter->StartScroll(finished);
        } else {
            finished();
        }
        break;
    }
    case State::X2RewardWaiting: {
        AdvertisingManager* ads = AdvertisingManager::Instance();
        // Without an advertising manager the tap has no effect and the countdown goes on to the
        // plain claim.
        if (!ads) return;
        LockTouch(true);
        const Engine::Ref<OfflineRewardDialog> self(this);
        // The countdown is not stopped for the video and may reach ClaimWaiting meanwhile; a
        // successful video is still paid then, as only GetReward turns it down. Any other status
        // unlocks touch and leaves the state as it is.
        ads->ShowVideo(
            [self](ShowVideoStatus status) {
                LockTouch(false);
                OfflineRewardDialog* dialog = self.Get();
                // A video that ends after the offer ran out still pays only once.
                if (!dialog || status != ShowVideoStatus::Success || dialog->currentState == State::GetReward) return;
                // The countdown has to end before the payout, or its last step would set
                // ClaimWaiting over GetReward and the button would offer the reward again.
                dialog->StopAllCoroutines();
                dialog->GetRewardAndClose(dialog->multiplierForRewardedVideo);
            },
            AdvertisingManager::VideoRewardType::DailyOffline);
        break;
    }
    case State::ClaimWaiting: GetRewardAndClose(1); break;
    case State::None:
    case State::Scrolling:
    case State::GetReward: break;
    }
}

// Waits out the show clip, then drains the bar over the offer time and moves on to ClaimWaiting. A
// total of zero or less skips the loop, so the claim comes at once.
Engine::Routine OfflineRewardDialog::WaitingX2Reward() {
    const Engine::SkeletonAnimation* animation = nextButtonAnimation.Get();
    const Engine::AnimationClip* show = animation ? animation->FindAnimation(showAnimationName) : nullptr;
    if (show && show->Length() > 0.0f) co_await Engine::WaitForSeconds(show->Length());
    SetWaitingRenderVisible(true);
    const float total = UIDynamicsSettings::Instance()->OfflineRewardTimeForGetX2();
    float elapsed = 0.0f;
    while (elapsed < total) {
        co_await Engine::NextFrame();
        elapsed += Engine::Time::DeltaTime();
        // The share of time left: with a total of 8 s and 2 s gone, InverseLerp(0, 8, 6) gives
        // 0.75.
        SetCutoff(Engine::Mathf::InverseLerp(0.0f, total, total - elapsed));
    }
    SetCurrentState(State::ClaimWaiting);
}

// Pays the reward times the multiplier and closes: a reward of 50 pays 50 for a plain claim and
// 100 with a multiplier of 2. GetReward is set before the gems are spawned, so later taps and
// video results find the payout under way. Closing waits for the top bar's counting when there is
// a bar.
void OfflineRewardDialog::GetRewardAndClose(int rewardMultiplier) {
    const int amount = rewardMultiplier * data.rewardValue;
    LockTouch(true);
    SetCurrentState(State::GetReward);
    const Engine::Ref<OfflineRewardDialog> self(this);
    auto closeWhenCounted = [self] {
        OfflineRewardDialog* dialog = self.Get();
        if (!dialog) return;
        // Leaving the event before closing keeps a second end signal from closing the dialog
        // again, and the cleared flag tells OnDestroy that there is nothing left to remove.
        if (dialog->gemsCountSubscribed) {
            UniversalScreen::OnGemsIncreaseAnimationEnd().Remove(Engine::Delegate<void()>::Keyed(dialog, [] {}));
            dialog->gemsCountSubscribed = false;
        }
        LockTouch(true);
        dialog->Close();
    };
    // Without a top bar nothing counts the gems in: the claim closes the dialog itself.
    const bool barCounts = UniversalScreen::Current() != nullptr;
    if (barCounts) {
        // Subscribed before the gems are spawned, so an end signal raised during SpawnGems is not
        // missed.
        UniversalScreen::OnGemsIncreaseAnimationEnd().Add(Engine::Delegate<void()>::Keyed(this, closeWhenCounted));
        gemsCountSubscribed = true;
    }
    Engine::Vector3 from;
    if (ScaleButton* button = nextButton.Get()) from = button->GetTransform()->Position();
    UniversalScreen::SpawnGems(amount, from, [self, amount, barCounts, closeWhenCounted] {
        OfflineRewardDialog* dialog = self.Get();
        if (!dialog) return;
        if (dialog->data.onClaimCallback) dialog->data.onClaimCallback(amount);
        if (AchievementsManager* achievements = AchievementsManager::Instance())
            achievements->IncreaseAchievement(AchievementType::DailyRewardCollected);
        if (!barCounts) closeWhenCounted();
    }, {});
}

void OfflineRewardDialog::SetWaitingRenderVisible(bool visible) {
    Engine::Renderer* render = waitingX2RewardRender.Get();
    if (!render) return;
    if (visible) SetCutoff(1.0f);
    render->GetGameObject()->SetActive(visible);
}

void OfflineRewardDialog::SetCutoff(float value) {
    Engine::Renderer* render = waitingX2RewardRender.Get();
    if (!render) return;
    if (Engine::Material* material = render->Material()) material->SetFloat(CUTOFF_PROPERTY_NAME, value);
    // The bar also shrinks with the offer, for materials that do not read the cutoff.
    Engine::Transform* bar = render->GetTransform();
    const Engine::Vector3 scale = bar->LocalScale();
    bar->SetLocalScale(Engine::Vector3(value, scale.y, scale.z));
}

// ---- counter ----

void OfflineRewardDialog::LayOutCounter() {
    ScrollingCounterRoot* counter = counterRoot.Get();
    if (!counter) return;
    const auto& columns = counter->Elements();
    const float middle = static_cast<float>(columns.size() - 1) * 0.5f;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        ScrollingCounterElement* column = columns[i].Get();
        if (!column) continue;
        // With three columns middle is 1, so they land at -120, 0 and 120; with two it is 0.5 and
        // they land at -60 and 60.
        column->GetTransform()->SetLocalPosition(Engine::Vector3((static_cast<float>(i) - middle) * COUNTER_COLUMN_WIDTH, 0.0f, 0.0f));
        for (const auto& number : column->CounterNumbers())
            if (number && number->label) {
                number->label->SetFont(Engine::Font::Load(LABEL_FONT));
                number->label->SetColor(Engine::Color(1.0f, 1.0f, 1.0f, 1.0f));
            }
    }
    // The colour set above made the digits opaque, so the fade is applied at once and the
    // neighbours do not show before the first Update.
    FadeCounterWindow();
}

// Sets each digit's opacity from its distance to the window's centre, measured in digit sizes. The
// result depends on the present positions alone, not on earlier calls, so Update can repeat it
// every frame to follow the roll.
void OfflineRewardDialog::FadeCounterWindow() {
    ScrollingCounterRoot* counter = counterRoot.Get();
    if (!counter) return;
    const float size = counter->CashedUIDynamicsSettings()->OfflineRewardNumberSize();
    if (size <= 0.0f) return;
    for (const auto& element : counter->Elements()) {
        ScrollingCounterElement* column = element.Get();
        if (!column) continue;
        const Engine::Transform* roll = column->numbersRoot ? column->numbersRoot.Get() : column->GetTransform();
        // When the digits hang on the column itself, its own position is not part of the roll and
        // counts as 0.
        const float rollY = roll == column->GetTransform() ? 0.0f : roll->LocalPosition().y;
        for (const auto& number : column->CounterNumbers()) {
            TextLabel* label = number ? number->label.Get() : nullptr;
            if (!label) continue;
            // Only the digit in the window shows; its neighbours fade as they roll away.
            const float offset = std::fabs(number->GetTransform()->LocalPosition().y + rollY) / size;
            Engine::Color color = label->Color();
            // Size 100, a digit at 200 and the roll at -150 give offset 0.5 and opacity 0.25; from
            // two thirds of a size away the opacity is 0.
            color.a = Engine::Mathf::Clamp01(1.0f - offset * 1.5f);
            label->SetColor(color);
        }
    }
}

void OfflineRewardDialog::Update() { FadeCounterWindow(); }

// ---- button text ----

void OfflineRewardDialog::SwitchButtonText(const std::string& key) {
    const Engine::Ref<OfflineRewardDialog> self(this);
    const std::string text = Engine::LocalizationManager::TextOrKey(key);
    HideButtonText([self, text] {
        if (OfflineRewardDialog* dialog = self.Get()) dialog->ShowButtonText(text);
    });
}

// Stops the label's running tweens, then plays the dip, fades to 0 and calls the action. A text
// switch that is still fading out is dropped with its action, so the newest request wins. Without
// a label the action runs at once.
void OfflineRewardDialog::HideButtonText(std::function<void()> action) {
    TextLabel* label = nextButtonText.Get();
    if (!label) {
        if (action) action();
        return;
    }
    const Engine::Ref<OfflineRewardDialog> self(this);
    const float fade = UIDynamicsSettings::Instance()->OfflineRewardTextFadeDuration();
    label->StopAllTweens();
    label->RunTween(std::make_shared<Tween::Sequence>(
        std::make_shared<Tween::InvokeAction<>>([self] {
            if (OfflineRewardDialog* dialog = self.Get()) dialog->PlayButtonAnimation(dialog->hideAnimationName);
        }),
        std::make_shared<Tween::OpacityTo>(0.0f, fade), std::make_shared<Tween::InvokeAction<>>(std::move(action))));
}

// Pops the button, sets the text at opacity 0 and fades it to 1. The steps run later from the
// tween, so the dialog and the label are checked again there.
void OfflineRewardDialog::ShowButtonText(const std::string& text) {
    TextLabel* label = nextButtonText.Get();
    if (!label) return;
    const Engine::Ref<OfflineRewardDialog> self(this);
    const Engine::Ref<TextLabel> target(label);
    const float fade = UIDynamicsSettings::Instance()->OfflineRewardTextFadeDuration();
    label->StopAllTweens();
    label->RunTween(std::make_shared<Tween::Sequence>(
        std::make_shared<Tween::InvokeAction<>>([self, target, text] {
            if (OfflineRewardDialog* dialog = self.Get()) dialog->PlayButtonAnimation(dialog->showAnimationName);
            if (TextLabel* l = target.Get()) {
                Engine::Color c = l->Color();
                c.a = 0.0f;
                l->SetColor(c);
                l->SetText(text);
            }
        }),
        std::make_shared<Tween::OpacityTo>(1.0f, fade)));
}

void OfflineRewardDialog::PlayButtonAnimation(const std::string& name) {
    Engine::SkeletonAnimation* animation = nextButtonAnimation.Get();
    // A name that is already current is not replayed. After Scrolling has dipped the button, the
    // text switch of X2RewardWaiting asks for the dip again and is passed over, so only its pop
    // plays.
    if (!animation || currentAnimationName == name) return;
    animation->AnimationState()->SetAnimation(1, name, false);
    currentAnimationName = name;
}
