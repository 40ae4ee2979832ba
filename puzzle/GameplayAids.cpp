// The match screen's aids: the hint timer and the hints, the skip with its rewarded video and
// the unwinding after it, the help bar, the 360 sprite and the tutorial's text cloud, the
// popup messages, the tutorial finger's start and the development overlay's buttons.
#include <algorithm>
#include <memory>
#include <string>

#include "animation/actions/ColorActions.h"
#include "animation/targets/BaseSpriteTargetExtension.h"
#include "animation/tweens/Delay.h"
#include "animation/tweens/Sequence.h"
#include "artworks/catalogue/ArtworkData.h"
#include "engine/localization/LocalizationManager.h"
#include "engine/math/Quaternion.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "engine/time/Time.h"
#include "framework/core/Game.h"
#include "framework/dialogs/DialogIntention.h"
#include "framework/dialogs/DialogManager.h"
#include "framework/scenes/SelfAnimatibleInTransition.h"
#include "framework/scenes/SelfAnimatibleOutTransition.h"
#include "framework/scenes/TransactionScreen.h"
#include "framework/time/GameScheduler.h"
#include "platform/vibration/QKVibrationManager.h"
#include "progress/AnalyticsKeys.h"
#include "progress/achievements/AchievementsManager.h"
#include "progress/AdvertisingManager.h"
#include "progress/HintDialog.h"
#include "progress/StatisticsManager.h"
#include "puzzle/Gameplay.h"
#include "puzzle/SphereObject.h"
#include "ui/MultiplyLocalized.h"
#include "ui/PopupMessage.h"
#include "ui/ProgressBarLinear.h"
#include "ui/SphereSettings.h"
#include "ui/TextLabel.h"

namespace ParametersKeys = AnalyticsKeys::ParametersKeys;

namespace {

// Both strings reach UseHint as the confirmation type, where they do more than label the
// analytics: the first leaves the hint stock untouched, while any other text, the second one
// included, takes a hint from it.
constexpr const char* FREE_DAILY_HELP = AnalyticsKeys::ValuesKeys::FREE_DAILY_HELP;
constexpr const char* FREE_GEMS_HELP = AnalyticsKeys::ValuesKeys::FREE_GEMS_HELP;
constexpr const char* PROGRESS_BAR_EFFECT = "Effects/FX_Progress_bar";
constexpr const char* NO_INTERNET_KEY = "Common.NoInternetConnection";
constexpr const char* NO_VIDEO_KEY = "Common.VideoIsNotAvailable";
constexpr float HINT_FADE_IN_DELAY = 0.5f;
constexpr float HELP_BAR_SHOW_TIME = 0.5f;
constexpr float HELP_BAR_HIDE_TIME = 0.4f;
constexpr float PROGRESS_BAR_EFFECT_DELAY = 0.1f;
constexpr float SKIP_FADE_OUT_TIME = 0.5f;
constexpr float SPRITE_360_FADE = 0.5f;
constexpr float SPRITE_360_HIDE_DELAY = 2.0f;
constexpr float CLOUD_FADE = 0.5f;
// Degrees per second at which the depth offset unwinds after a skip.
constexpr float UNWIND_SPEED = 150.0f;

Engine::Color WithAlpha(Engine::Color color, float alpha) {
    color.a = alpha;
    return color;
}

// The button sprite's colour with another opacity (white when the button has no sprite).
Engine::Color ButtonColorWithAlpha(const SpritedButton& button, float alpha) {
    Engine::SpriteRenderer* sprite = button.ButtonSprite();
    return WithAlpha(sprite ? sprite->GetColor() : Engine::Color(1, 1, 1, 1), alpha);
}

std::string LocalizedText(const std::string& key) {
    // An entry without text counts as missing. The key itself is returned then, so a message with
    // no translation shows its key.
    if (const Engine::LocalizedEntry* entry = Engine::LocalizationManager::Instance().GetLocalizedEntry(key); entry && entry->Text)
        return *entry->Text;
    return key;
}

// The wait and the opacity change run as one sequence, so the label keeps its look until `delay`
// has passed. A null label is skipped, which lets callers pass the result of Get() unchecked.
void TweenLabelAlpha(TextLabel* label, float delay, float alpha, float duration) {
    if (!label) return;
    label->RunTween(std::make_shared<Tween::Sequence>(std::make_shared<Tween::Delay>(delay), std::make_shared<Tween::OpacityTo>(alpha, duration)));
}

} // namespace

// ---------------------------------------------------------------------------------------
// The hint timer
// ---------------------------------------------------------------------------------------

void Gameplay::SphereObject_OnTransformStarted() {
    // A finished tutorial decides what a touch does: it starts the hint countdown, or else it
    // stops the tutorial finger. The countdown starts once; while it runs, further touches leave
    // it alone, and after isHelp is set they do not start it again.
    if (CachedStatisticsManager()->IsTutorialComplete()) {
        // Once the autocomplete has begun no hint can be offered, so no timer starts.
        if (isCanSkip && !isHelp && timerForHint && !timerForHint->IsStarted())
            timerForHint->Start(Timer::Callback(this, &Gameplay::HintAvailable));
    } else if (TutorialFinger* finger = tutorialFinger.Get()) {
        finger->StopTutorial(false);
    }
    // Set in both cases, with or without a tutorial, timer or finger.
    isTouched = true;
}

// Runs when the countdown ends. The match may have reached its end since the timer was started, so
// isCanSkip is tested again here.
void Gameplay::HintAvailable(Timer*) {
    if (!isCanSkip) return;
    // From here on the timer is not restarted, Show360Sprite hides instead of showing, and
    // SphereObject_OnDestroyHelpButton may fade out the skip button.
    isHelp = true;
    // The sprite starts fading at once and takes SPRITE_360_FADE (0.5 s). The hint button waits
    // HINT_FADE_IN_DELAY, also 0.5 s, so it begins to appear just as the sprite is gone. Change
    // the two times together.
    Hide360Sprite(false, 0.0f);
    hintButton.ChangeButtonColorInTime(availableHintColor, hintButtonAvailabilityTime, hintButtonAvailabilityCurve, true, {},
                                       HINT_FADE_IN_DELAY);
}

// ---------------------------------------------------------------------------------------
// Hints
// ---------------------------------------------------------------------------------------

void Gameplay::HintButton_OnPressed() {
    // The button is fading out once the autocomplete has begun: a hint would help no more.
    if (!isCanSkip) return;
    QKVibrationManager::PlayVibration(VibrationType::ImpactMedium);
    // The click is reported before the source of the hint is chosen, so it also counts presses
    // that only open the dialog.
    StatisticsManager* statistics = CachedStatisticsManager();
    statistics->SendAnalytics(AnalyticsKeys::EngineAnalytics::HELP_CLICK, {{ParametersKeys::MATCH_TYPE, ArtworkName()},
                                             {ParametersKeys::MATCH_NUMBER, statistics->MatchNumber()},
                                             {ParametersKeys::SECONDS_INGAME, statistics->SecondsInGame()},
                                             {ParametersKeys::SECONDS_INMATCH, TimeFromMatchStart()},
                                             {ParametersKeys::SESSIONS_COUNT, statistics->SessionsCount()}});
    // The sources are tried in a fixed order: the free first hint, then the stock, then the
    // dialog. The dialog branch uses no hint by itself; a hint confirmed later arrives through
    // HintDialog_OnHintUse.
    if (statistics->IsFreeFirstHintAvailable()) {
        UseHint(FREE_DAILY_HELP);
        // With the flag cleared, the next press falls through to the stock or the dialog.
        statistics->SetIsFreeFirstHintAvailable(false);
    } else if (statistics->IsHintAvailable()) {
        UseHint(FREE_GEMS_HELP);
    } else if (Cairn::DialogManager* dialogs = Cairn::DialogManager::Instance()) {
        dialogs->OpenDialog(
            std::make_shared<Cairn::DialogIntention<Cairn::SelfAnimatibleInTransition, Cairn::SelfAnimatibleOutTransition>>(
                HintDialog::SCENE_NAME, std::any(HintDialog::Data{ArtworkName()}), Cairn::DialogHandler(), "CANCELED"));
    }
}

void Gameplay::HintDialog_OnHintUse(std::string confirmationType) { UseHint(confirmationType); }

// The common end of each way to a hint. It settles the stock, reports and counts the use, then
// swaps the hint button for the help bar and the skip button. With a stock of 3, a paid use leaves
// 2; with a stock of 0, max(0, -1) keeps it at 0.
void Gameplay::UseHint(const std::string& confirmationType) {
    StatisticsManager* statistics = CachedStatisticsManager();
    // The free first hint is a gift: it takes nothing from the stock, and the stock never
    // goes below empty.
    if (confirmationType != FREE_DAILY_HELP) statistics->SetHintsCount(std::max(0, statistics->HintsCount() - 1));
    statistics->SendAnalytics(AnalyticsKeys::EngineAnalytics::HELP_CONFIRM, {{ParametersKeys::CONFIRMATION_TYPE, confirmationType},
                                               {ParametersKeys::MATCH_TYPE, ArtworkName()},
                                               {ParametersKeys::MATCH_NUMBER, statistics->MatchNumber()}});
    statistics->SetHintsUsed(statistics->HintsUsed() + 1);
    // Only the opacity changes: the target takes its red, green and blue from the sprite's present
    // colour.
    hintButton.ChangeButtonColorInTime(ButtonColorWithAlpha(hintButton, 0.0f), hintButtonDisavailabilityTime, hintButtonAvailabilityCurve,
                                       true, {}, 0.0f);
    if (ProgressBarLinear* bar = completeProgressBar.Get()) {
        // The scene builds the bar inactive, so it has to be activated before Show can bring it
        // in.
        bar->GetGameObject()->SetActive(true);
        bar->Show(HELP_BAR_SHOW_TIME);
    }
    // PlayProgressBarEffect reads this at the autocomplete. Without it the bar would get neither
    // its burst nor its hiding.
    isHelpUsed = true;
    // Using a hint is what brings in the skip button, after a further wait of
    // timeForSkipAvailability.
    ShowSkipButton(timeForSkipAvailability);
    if (AchievementsManager* achievements = AchievementsManager::Instance()) achievements->IncreaseAchievement(AchievementType::HelpUsage);
}

// ---------------------------------------------------------------------------------------
// The skip
// ---------------------------------------------------------------------------------------

void Gameplay::ShowSkipButton(float delay) {
    // After the autocomplete has begun the match completes by itself: there is nothing to skip.
    if (!skipButton.GetButton() || !isCanSkip) return;
    // The button is built transparent, so this fade to full opacity is what makes it visible.
    // `delay` is the wait before the fade, not its length.
    skipButton.ChangeButtonColorInTime(ButtonColorWithAlpha(skipButton, 1.0f), skipButtonAvailabilityTime, animationCurveForSkip, true, {},
                                       delay);
}

void Gameplay::SkipButton_OnPressed() {
    // The button can still be pressed while it fades out, so the state is checked here and not
    // only when the button is shown.
    if (!isCanSkip) return;
    // Records the press before the video's outcome is known. isSkipUsed follows in PerformHelp,
    // when the skip really takes place.
    isSkipButtonPressed = true;
    QKVibrationManager::PlayVibration(VibrationType::ImpactMedium);
    StatisticsManager* statistics = CachedStatisticsManager();
    statistics->SendAnalytics(AnalyticsKeys::UA::SKIP_CLICK, {{ParametersKeys::MATCH_TYPE, ArtworkName()},
                                             {ParametersKeys::MATCH_NUMBER, statistics->MatchNumber()},
                                             {ParametersKeys::SECONDS_INGAME, statistics->SecondsInGame()},
                                             {ParametersKeys::SECONDS_INMATCH, TimeFromMatchStart()},
                                             {ParametersKeys::SESSIONS_COUNT, statistics->SessionsCount()}});
    AdvertisingManager* ads = AdvertisingManager::Instance();
    // Without an advertising manager the press ends here: the click has been reported, but nothing
    // is skipped.
    if (!ads) return;
    // The answer may come after the screen is gone. The callback therefore holds a Ref and checks
    // it instead of capturing a bare `this`.
    Engine::Ref<Gameplay> self(this);
    ads->ShowVideo(
        [self](ShowVideoStatus status) {
            if (Gameplay* screen = self.Get()) screen->OnSkipVideoAnswer(static_cast<int>(status));
        },
        AdvertisingManager::VideoRewardType::Skip);
}

// The status travels as an int and is cast back here. A status other than the three handled below
// changes nothing and shows no message.
void Gameplay::OnSkipVideoAnswer(int status) {
    switch (static_cast<ShowVideoStatus>(status)) {
    case ShowVideoStatus::Success:
        // A video that ends after the picture was reached skips nothing: the completion is
        // the player's own.
        if (isCanSkip) PerformHelp();
        break;
    case ShowVideoStatus::NoInternetAvailable:
        ShowPopupMessage(NO_INTERNET_KEY, true);
        break;
    case ShowVideoStatus::NoVideoAvailable:
        ShowPopupMessage(NO_VIDEO_KEY, true);
        break;
    default:
        break;
    }
}

// Carries out the skip: the picture is registered as completed and counted like one the player
// solved, then the next game is started and the closing animation is scheduled. The caller checks
// isCanSkip first; there is no check in here.
void Gameplay::PerformHelp() {
    // Stays set until UnwindHardMode has brought the sphere's depth offset down to zero or finds
    // no sphere.
    isHardMode = true;
    isSkipUsed = true;
    StatisticsManager* statistics = CachedStatisticsManager();
    statistics->SetSkipCount(statistics->SkipCount() + 1);
    statistics->SendAnalytics(AnalyticsKeys::UA::SKIP_CONFIRM,
                              {{ParametersKeys::MATCH_TYPE, ArtworkName()}, {ParametersKeys::MATCH_NUMBER, statistics->MatchNumber()}});
    RegisterCompletedImage();
    SphereSettings* settings = CachedSphereSettings();
    if (Game* game = Game::Instance())
        if (TransactionScreen* fade = game->transactionScreen.Get()) fade->ChangeDuration(settings->FadeDuration());
    statistics->SetArtworksCompletedGlobally(statistics->ArtworksCompletedGlobally() + 1);
    // The same time drives the start of the new game and the closing animation, which begins at a
    // fraction of it. With 2 s and a factor of 0.5, for example, CloseAnimation is called after 1
    // s.
    const float out = settings->OutAnimationTime();
    StartNewGame(out);
    if (Scheduler* scheduler = Scheduler::Instance())
        scheduler->CallMethodWithDelay(this, Scheduler::Action::Keyed(this, [] {
                                           // The game is looked up again when the delay ends,
                                           // since a pointer taken now could be stale by then.
                                           if (Game* game = Game::Instance()) game->CloseAnimation({}, true);
                                       }),
                                       out * settings->SwitchScreenFadeDelay());
}

void Gameplay::UnwindHardMode(float deltaTime) {
    ::SphereObject* sphere = sphereObject.Get();
    // With no sphere there is nothing to unwind, so the mode ends at once instead of waiting for
    // an offset that cannot change.
    if (!sphere) {
        isHardMode = false;
        return;
    }
    // The step follows the frame time, so the duration does not depend on the frame rate. A frame
    // of 0.02 s takes off 3, and an offset of 300 is gone after 2 s.
    sphere->SetOffsetDeltaZ(sphere->OffsetDeltaZ() - deltaTime * UNWIND_SPEED);
    // The last step may pass zero: an offset of 1 less a step of 3 gives -2. The test is therefore
    // `<=` and not equality, and ResetHardMode finishes the unwinding.
    if (sphere->OffsetDeltaZ() <= 0.0f) {
        isHardMode = false;
        sphere->ResetHardMode();
    }
}

// Despite its name this acts on the skip button, giving it its resting colour at once, without a
// fade.
void Gameplay::StopHelpButtonAnimation() { skipButton.SetButtonColorNow(colorForSkipButton); }

void Gameplay::HelpButton_OnPressEffect() { StopHelpButtonAnimation(); }

void Gameplay::SphereObject_OnDestroyHelpButton() {
    // Cleared before the checks below, so hints and skipping end even when there is no button to
    // fade out.
    isCanSkip = false;
    if (!skipButton.GetButton() || !isHelp) return;
    StopHelpButtonAnimation();
    skipButton.ChangeButtonColorInTime(ButtonColorWithAlpha(skipButton, 0.0f), SKIP_FADE_OUT_TIME, animationCurveForSkip, true, {}, 0.0f);
}

// ---------------------------------------------------------------------------------------
// The help bar
// ---------------------------------------------------------------------------------------

void Gameplay::SphereObject_OnAutoCompleteStarted() {
    // The picture is reached: the hint timer stops and skipping ends, so neither a hint nor
    // the skip can come back on the finished match.
    isCanSkip = false;
    // The timer may be missing or may never have been started; HintAvailable would also refuse to
    // act now that isCanSkip is false.
    if (timerForHint) timerForHint->Stop();
    // Resumes the finger that SphereObject_OnTransformStarted stopped on touch.
    if (TutorialFinger* finger = tutorialFinger.Get()) finger->ResumeTutorial();
    // A fade-in still waiting for its delay would bring the button back after this fade-out.
    hintButton.StopFades();
    hintButton.ChangeButtonColorInTime(ButtonColorWithAlpha(hintButton, 0.0f), hintButtonDisavailabilityTime, hintButtonAvailabilityCurve,
                                       true, {}, 0.0f);
    if (Scheduler* scheduler = Scheduler::Instance())
        scheduler->CallMethodWithDelay(this, Scheduler::Action(this, &Gameplay::PlayProgressBarEffect), PROGRESS_BAR_EFFECT_DELAY);
}

// Runs a moment after the autocomplete begins. The bar is shown only by UseHint, so a match
// finished without a hint leaves here early.
void Gameplay::PlayProgressBarEffect() {
    if (!isHelpUsed) return;
    ProgressBarLinear* bar = completeProgressBar.Get();
    if (!bar) return;
    // A missing effect costs only the burst; the bar still hides and the vibration still plays.
    if (Engine::Template* effect = Engine::Template::Find(PROGRESS_BAR_EFFECT)) {
        Engine::GameObject* instance = Engine::GameObject::Instantiate(effect, bar->GetTransform(), false);
        // The particle sizes are scaled by hand to match the bar's frame, and the screen's own
        // scale counts only when its root is a RectTransform. A frame scale of 0.5 and a screen
        // scale of 0.8 give 0.4.
        float scale = frame ? frame->LocalScale().x : 1.0f;
        if (dynamic_cast<Engine::RectTransform*>(GetTransform())) scale *= GetTransform()->LocalScale().x;
        for (Engine::ParticleSystem* system : instance->GetComponentsInChildren<Engine::ParticleSystem>(true)) {
            // This must stay a reference: the assignment below has to reach the particle system,
            // not a copy.
            Engine::MinMaxCurve& size = system->Main().startSize;
            // Only the maximum is carried over. At a scale of 0.4 a maximum of 10 becomes 4, and a
            // separate minimum is dropped.
            size = Engine::MinMaxCurve(size.constantMax * scale);
        }
    }
    bar->Hide(HELP_BAR_HIDE_TIME);
    QKVibrationManager::PlayVibration(VibrationType::NotificationSuccess);
}

// ---------------------------------------------------------------------------------------
// The 360 sprite and the text cloud
// ---------------------------------------------------------------------------------------

void Gameplay::Show360Sprite(bool isImmediately) {
    // Once a hint has been offered, a request to show the sprite becomes a request to hide it. The
    // tutorial's path is covered too, because ShowTutorial360 ends here.
    if (isHelp) {
        Hide360Sprite(false, SPRITE_360_HIDE_DELAY);
        return;
    }
    Engine::SpriteRenderer* sprite = sprite360.Get();
    if (!sprite) return;
    // Hide360Sprite only makes the sprite transparent and never deactivates it, so this matters
    // just when the object was inactive for another reason.
    sprite->GetGameObject()->SetActive(true);
    // The immediate case is a tween of zero length, while Hide360Sprite sets the colour directly.
    Tween::BaseSpriteTargetExtension::RunTween(
        sprite, std::make_shared<Tween::ColorTo>(WithAlpha(sprite->GetColor(), 1.0f), isImmediately ? 0.0f : SPRITE_360_FADE));
}

// `delay` counts only for the gradual case; an immediate hide ignores it.
void Gameplay::Hide360Sprite(bool isImmediately, float delay) {
    Engine::SpriteRenderer* sprite = sprite360.Get();
    if (!sprite) return;
    if (isImmediately) {
        // Running tweens are stopped first, or a fade still in progress would overwrite the colour
        // set below.
        Tween::BaseSpriteTargetExtension::StopAllTweens(sprite);
        sprite->SetColor(WithAlpha(sprite->GetColor(), 0.0f));
        return;
    }
    // The target colour is worked out now, not after the delay, so the fade heads for the red,
    // green and blue the sprite has at this moment.
    Tween::BaseSpriteTargetExtension::RunTween(
        sprite, std::make_shared<Tween::Sequence>(std::make_shared<Tween::Delay>(delay),
                                                  std::make_shared<Tween::ColorTo>(WithAlpha(sprite->GetColor(), 0.0f), SPRITE_360_FADE)));
}

// The fade-in lasts CLOUD_FADE whatever the second argument says; only `delay` has an effect.
void Gameplay::ShowMagicCloudText(float delay, float) {
    if (MultiplyLocalized* cloud = magicCloudMultiplyLocalized.Get())
        for (const auto& label : cloud->Labels) TweenLabelAlpha(label.Get(), delay, 1.0f, CLOUD_FADE);
}

// Unlike the showing, this uses the duration it is given. A missing cloud is skipped in both.
void Gameplay::HideMagicCloudText(float delay, float hideDuration) {
    if (MultiplyLocalized* cloud = magicCloudMultiplyLocalized.Get())
        for (const auto& label : cloud->Labels) TweenLabelAlpha(label.Get(), delay, 0.0f, hideDuration);
}

void Gameplay::ShowTutorial360() {
    // The text comes first. Its fade takes 0.5 s, the same as the wait below, so the sprite starts
    // to appear when the text is fully visible.
    ShowMagicCloudText(0.0f, CLOUD_FADE);
    if (Scheduler* scheduler = Scheduler::Instance())
        scheduler->CallMethodWithDelay(this, Scheduler::Action::Keyed(this, [this] { Show360Sprite(false); }), SPRITE_360_FADE);
}

void Gameplay::HideTutorial360() {
    // The text waits 0.5 s and is gone after 1 s. The sprite waits 2 s and is gone after 2.5 s, so
    // it outlasts the text.
    HideMagicCloudText(CLOUD_FADE, CLOUD_FADE);
    if (Scheduler* scheduler = Scheduler::Instance())
        scheduler->CallMethodWithDelay(this, Scheduler::Action::Keyed(this, [this] { Hide360Sprite(false, SPRITE_360_HIDE_DELAY); }), 0.0f);
}

void Gameplay::SphereObject_ShowTrial360Sprite() {
    // The tutorial's path adds the cloud text and its timing; after the tutorial the sprite
    // appears alone.
    if (CachedStatisticsManager()->IsTutorialComplete())
        Show360Sprite(false);
    else
        ShowTutorial360();
}

void Gameplay::SphereObject_HideTrial360Sprite() {
    if (CachedStatisticsManager()->IsTutorialComplete())
        Hide360Sprite(false, SPRITE_360_HIDE_DELAY);
    else
        HideTutorial360();
}

// ---------------------------------------------------------------------------------------
// Popup messages
// ---------------------------------------------------------------------------------------

void Gameplay::ShowPopupMessage(const std::string& key, bool isShowImage) {
    // One popup at a time: while one is still there, a further message is dropped, not queued.
    if (popupMessage) return;
    popupMessage.Reset(PopupMessage::Show(PopupMessage::Data{LocalizedText(key), isShowImage}));
}

// ---------------------------------------------------------------------------------------
// The tutorial finger
// ---------------------------------------------------------------------------------------

void Gameplay::StartTutorialFinger() {
    // Create may give no finger, in which case the tutorial's text is left unset as well.
    TutorialFinger* finger = TutorialFinger::Create(GetTransform());
    if (!finger) return;
    tutorialFinger.Reset(finger);
    if (::SphereObject* sphere = sphereObject.Get()) finger->SetCenterPosition(sphere->GetTransform()->Position());
    // The number of completed artworks picks both the text and the movement. With 0 completed the
    // key ends in 1 and the finger goes LeftToRight; with 1 it ends in 2 and goes UpToDown; with 2
    // it ends in 3 and goes Diagonal. Higher counts keep TutorialType::None.
    const int completed = CachedStatisticsManager()->ArtworksCompleteCount();
    if (MultiplyLocalized* cloud = magicCloudMultiplyLocalized.Get())
        cloud->SetLocalizationKey("Tutorial.TwirlTheSphere" + std::to_string(completed + 1));
    TutorialType type = TutorialType::None;
    switch (completed) {
    case 0:
        type = TutorialType::LeftToRight;
        break;
    case 1:
        type = TutorialType::UpToDown;
        break;
    case 2:
        // The direction is set before StartTutorial below, so it is in place when the movement
        // begins.
        finger->SetIsPositiveDirection(false);
        type = TutorialType::Diagonal;
        break;
    default:
        break;
    }
    finger->StartTutorial(type);
}

// ---------------------------------------------------------------------------------------
// The development overlay
// ---------------------------------------------------------------------------------------

void Gameplay::DebugComplete() {
    // Only the rotation is set. No completion handler is called from here, and a missing sphere or
    // turning child makes the button do nothing.
    if (::SphereObject* sphere = sphereObject.Get())
        if (Engine::Transform* turning = sphere->SphereTransform()) turning->SetLocalRotation(Engine::Quaternion::Identity());
}
