/*
 * Draws one achievement from a status it shares with the achievements file, and pays out the
 * waiting gems on a press. Initialize stores the data, subscribes to the status and draws the
 * first state at once; each later update event goes through UpdateAchievementStatusElement, which
 * picks the view from currentReward and fills its labels. The bar moves in two stages: a tween
 * slides the mask, and LateUpdate fits the fill to wherever the mask stands. A claim changes the
 * status only when the gems arrive, then redraws the row by the same path.
 */
#include "progress/achievements/AchievementUIElement.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

#include "animation/actions/PositionActions.h"
#include "animation/targets/TransformTargetExtension.h"
#include "animation/tweens/Invoke.h"
#include "animation/tweens/Sequence.h"
#include "common/helpers/CustomDebug.h"
#include "engine/core/Format.h"
#include "engine/localization/LocalizationManager.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "platform/vibration/QKVibrationManager.h"
#include "progress/StatisticsManager.h"
#include "progress/achievements/AchievementsScreen.h"
#include "ui/Button.h"
#include "ui/EventArgs.h"
#include "ui/TextLabel.h"

namespace {

// A label the template leaves unset is skipped.
void SetText(const Engine::Ref<TextLabel>& label, const std::string& text) {
    if (TextLabel* target = label.Get()) target->SetText(text);
}

} // namespace

// ---- the numbers ------------------------------------------------------------------------

int AchievementUIElement::FlyingGemsCount(int currentReward, int rewardForOneLevel) {
    if (rewardForOneLevel <= 0) return 1;
    // Integer division: 30 waiting gems at 10 a level give 30 / 10 + 1 = 4. With nothing waiting
    // the result is 1, so a press in the progress view still flies one gem.
    return currentReward / rewardForOneLevel + 1;
}

float AchievementUIElement::ProgressFraction(const AchievementStatus& status) {
    if (status.currentReward > 0) return 1.0f;
    // With a counter of 7 between thresholds 5 and 10 this is 2 / 5 = 0.4. The subtraction is done
    // in double so that distant int values cannot overflow, and the span of at least 1 keeps equal
    // thresholds from dividing by zero. The result is not clamped here; LateUpdate limits the
    // drawn fill.
    const double done = static_cast<double>(status.currentValue) - static_cast<double>(status.previousLevelValue);
    const double span = std::max(static_cast<double>(status.nextValue) - static_cast<double>(status.previousLevelValue), 1.0);
    return static_cast<float>(done / span);
}

// ---- set-up and subscriptions -----------------------------------------------------------

void AchievementUIElement::Initialize(const AchievementUIData& data, float, bool isLastInAColumn) {
    achievementUiData = data;
    // The mask must stand at its empty place at this point: UpdateProgressBar and LateUpdate both
    // measure from this x.
    if (Engine::RectTransform* mask = progressMaskTransform.Get()) defaultMaskPositionX = mask->LocalPosition().x;
    if (Engine::SpriteRenderer* stripe = stripeSprite.Get()) stripe->GetGameObject()->SetActive(!isLastInAColumn);
    if (achievementUiData.achievementStatus && !_statusSubscribed) {
        achievementUiData.achievementStatus->OnAchievementStatusUpdate().Add(Engine::Event<>::DelegateType::Keyed(this, [this] {
            UpdateAchievementStatusElement(achievementUiData, progressFullingTime);
        }));
        _statusSubscribed = true;
    }
    // The progress branch of UpdateAchievementStatusElement does not touch the description, so the
    // first text is written here.
    UpdateDescription();
    UpdateAchievementStatusElement(achievementUiData, 0.0f);
    if (Engine::SpriteRenderer* availability = availabilitySprite.Get()) availability->GetGameObject()->SetActive(false);
}

// Removal goes by the key, this row, so an empty lambda is enough to match the handler added in
// Initialize. The flag lets OnDisable and OnDestroy both call this, the second call doing nothing.
// Only Initialize subscribes again.
void AchievementUIElement::UnsubscribeStatus() {
    if (!_statusSubscribed) return;
    _statusSubscribed = false;
    if (achievementUiData.achievementStatus)
        achievementUiData.achievementStatus->OnAchievementStatusUpdate().Remove(Engine::Event<>::DelegateType::Keyed(this, [] {}));
}

// The delegate is built from the same object and method as in OnDisable, which is how the removal
// there finds it.
void AchievementUIElement::OnEnable() {
    if (Button* button = achievementButton.Get())
        button->OnPressed.Add(Button::ButtonEvent::DelegateType(this, &AchievementUIElement::OnButtonPressed));
}

void AchievementUIElement::OnDisable() {
    if (Button* button = achievementButton.Get())
        button->OnPressed.Remove(Button::ButtonEvent::DelegateType(this, &AchievementUIElement::OnButtonPressed));
    UnsubscribeStatus();
}

void AchievementUIElement::OnDestroy() { UnsubscribeStatus(); }

void AchievementUIElement::OnButtonPressed(Button*, const EventArgs&) { AchievementButton_OnPressed(); }

// ---- description and views --------------------------------------------------------------

std::string AchievementUIElement::DescriptionLabelText() {
    descriptionLabelText = Engine::LocalizationManager::TextOrKey(achievementUiData.achievementDescriptionKeyText);
    const AchievementStatus* status = achievementUiData.achievementStatus.get();
    if (!status) return descriptionLabelText;
    // With 10 just reached and 20 next, the text names 10 while the reward waits and 20 once it is
    // claimed. UpdateDescription therefore has to run again whenever currentReward changes between
    // zero and more.
    const int threshold = status->currentReward <= 0 ? status->nextValue : status->previousLevelValue;
    // A translation is outside input: placeholders that do not fit show the text as it is.
    try {
        descriptionLabelText = Engine::Format(descriptionLabelText, threshold);
    } catch (const Engine::FormatException& exception) {
        CustomDebug::LogWarning(std::string(exception.what()));
    }
    return descriptionLabelText;
}

void AchievementUIElement::UpdateDescription() {
    TextLabel* label = descriptionLabel.Get();
    if (!label) {
        // The call is made for its side effect: LastDescriptionText stays current without a label.
        DescriptionLabelText();
        return;
    }
    label->SetText(DescriptionLabelText());
    if (descriptionMaxWidth <= 0.0f) return;
    // A long translation shrinks to keep clear of the gems button.
    label->ForceRebuildAndUpdate();
    // Read after the rebuild so that it measures the new text. A width of 400 against a maximum of
    // 300 gives a scale of 0.75 on both axes; a text that fits sets the scale back to 1, undoing
    // an earlier shrink.
    const float width = label->Size().x;
    const float scale = width > descriptionMaxWidth ? descriptionMaxWidth / width : 1.0f;
    label->GetTransform()->SetLocalScale(Engine::Vector3(scale, scale, 1.0f));
}

void AchievementUIElement::UpdateAchievementStatusElement(const AchievementUIData& data, float progressBarFullingTime) {
    const AchievementStatus* status = data.achievementStatus.get();
    if (!status) {
        isInitializingStatus = false;
        return;
    }
    if (status->currentReward <= 0) {
        SetCurrentUiElementStatus(UIElementStatus::Progress);
        SetText(progressLabel, std::to_string(status->currentValue) + DELIMITER_CHARACTER + std::to_string(status->nextValue));
        SetText(rewardLabel, std::to_string(data.rewardForOneLevel));
        UpdateProgressBar(data, progressBarFullingTime, {});
    } else {
        SetCurrentUiElementStatus(UIElementStatus::Claim);
        SetText(rewardLabel, std::to_string(status->currentReward));
        UpdateDescription();
    }
    // Cleared last, because SetCurrentUiElementStatus above reads it to make the first switch take
    // no time.
    isInitializingStatus = false;
}

void AchievementUIElement::SetCurrentUiElementStatus(UIElementStatus value) {
    // An unchanged status starts no fade, so the unlock at the fade's end does not happen either;
    // the claim handles that case itself.
    if (value == currentUiElementStatus) return;
    currentUiElementStatus = value;
    const float duration = isInitializingStatus ? 0.0f : progressFullingTime;
    AnimatedObjectsController* coming = nullptr;
    AnimatedObjectsController* going = nullptr;
    switch (value) {
    case UIElementStatus::Progress:
        coming = statusObjectsController.Get();
        going = rewardObjectsController.Get();
        break;
    case UIElementStatus::Claim:
        coming = rewardObjectsController.Get();
        going = statusObjectsController.Get();
        break;
    case UIElementStatus::None: return;
    }
    if (going) {
        // The fade may end after the row or the view is gone, so the callback keeps Refs and tests
        // each one before use.
        const Engine::Ref<AchievementUIElement> self(this);
        const Engine::Ref<AnimatedObjectsController> goingRef(going);
        going->AnimateOut(duration * 0.5f, [self, goingRef, value] {
            AchievementUIElement* row = self.Get();
            if (!row) return;
            // A switch back before this one ended has shown the view again: it stays.
            if (row->currentUiElementStatus == value)
                if (AnimatedObjectsController* view = goingRef.Get()) view->GetGameObject()->SetActive(false);
            // Outside the test above on purpose: the button is unlocked even when the view has
            // come back and stays shown.
            if (Button* button = row->achievementButton.Get()) button->UnlockTouches();
        });
    }
    if (coming) {
        // An earlier fade out may have left this view inactive, so it is activated before it
        // animates in.
        coming->GetGameObject()->SetActive(true);
        coming->AnimateIn(duration, {});
    }
}

void AchievementUIElement::UpdateProgressBar(const AchievementUIData& data, float time, std::function<void()> onComplete) {
    Engine::RectTransform* mask = progressMaskTransform.Get();
    if (!mask || !data.achievementStatus) {
        // With nothing to move, the callback still runs, at once, so a caller waiting for it goes
        // on.
        if (onComplete) onComplete();
        return;
    }
    const float fraction = ProgressFraction(*data.achievementStatus);
    const Engine::Vector3 from = mask->LocalPosition();
    // With a mask 200 wide, an empty place at x = -200 and a fraction of 0.4, the target is 80 -
    // 200 = -120.
    const Engine::Vector3 to(fraction * mask->SizeDelta().x + defaultMaskPositionX, from.y, from.z);
    // An update can come while the bar is still moving; the old tween is stopped so that two do
    // not pull the mask at once. The new one starts from the mask's present place.
    Tween::TransformTargetExtension::StopAllTweens(mask);
    Tween::TransformTargetExtension::RunTween(
        mask, std::make_shared<Tween::Sequence>(std::make_shared<Tween::PositionTo>(to, time, Engine::Space::Self),
                                                std::make_shared<Tween::InvokeAction<>>([onComplete = std::move(onComplete)] {
                                                    if (onComplete) onComplete();
                                                })));
}

void AchievementUIElement::LateUpdate() {
    Engine::RectTransform* mask = progressMaskTransform.Get();
    Engine::SpriteRenderer* fill = progressFillSprite.Get();
    if (!mask || !fill) return;
    const float width = mask->SizeDelta().x;
    // How far the mask has moved from its empty place, held between nothing and the full width
    // even when the fraction lies outside 0 to 1.
    const float shown = std::clamp(mask->LocalPosition().x - defaultMaskPositionX, 0.0f, width);
    // Skips frames in which the bar has not visibly moved. _shownFillWidth starts at -1 and shown
    // is at least 0, so the first pass always gets through.
    if (std::abs(shown - _shownFillWidth) < 0.01f) return;
    _shownFillWidth = shown;
    // Narrower than its rounded ends the fill is not drawn; it stays active so that its
    // view's fades reach it.
    const float height = fill->Size().y;
    Engine::Transform* transform = fill->GetTransform();
    Engine::Vector3 scale = transform->LocalScale();
    scale.x = shown >= height ? 1.0f : 0.0f;
    transform->SetLocalScale(scale);
    fill->SetSize(Engine::Vector2(std::max(shown, height), height));
    Engine::Vector3 place = transform->LocalPosition();
    // The centre of the fill: the bar's left edge, defaultMaskPositionX + width / 2, plus half the
    // shown length. With -200, 200 and 80 this is -200 + 100 + 40 = -60, so the fill runs from
    // -100 to -20.
    place.x = defaultMaskPositionX + width / 2.0f + shown / 2.0f;
    transform->SetLocalPosition(place);
}

// ---- the claim ---------------------------------------------------------------------------

void AchievementUIElement::AchievementButton_OnPressed() {
    QKVibrationManager::PlayVibration(VibrationType::ImpactMedium);
    // The callback below holds this shared pointer too, so the claim can finish on the status even
    // if the row is destroyed while the gems fly.
    const std::shared_ptr<AchievementStatus> status = achievementUiData.achievementStatus;
    if (!status) return;
    const int count = FlyingGemsCount(status->currentReward, achievementUiData.rewardForOneLevel);
    const Engine::Vector3 from =
        achievementButton ? achievementButton->GetTransform()->Position() : GetTransform()->Position();
    const Engine::Ref<AchievementUIElement> self(this);
    AchievementsScreen::SpawnGems(
        count, from,
        [self, status] {
            // The reward is read on arrival, not at the press, so gems earned during the flight
            // are paid as well; only the number of flying gems was fixed earlier.
            if (StatisticsManager* statistics = StatisticsManager::Instance())
                statistics->SetGemsCount(statistics->GemsCount() + status->currentReward);
            // Must come after the payment, which reads it, and before the row's refresh, which
            // chooses the threshold in the text and the view by it.
            status->currentReward = 0;
            if (AchievementUIElement* row = self.Get()) {
                // Taken before the refresh, to tell afterwards whether the view switched.
                const UIElementStatus before = row->currentUiElementStatus;
                row->UpdateDescription();
                row->UpdateAchievementStatusElement(row->achievementUiData, row->progressFullingTime);
                // A view switch unlocks the button when its fade ends; without one (a press in
                // the progress view) the gems are off the button by now.
                if (row->currentUiElementStatus == before)
                    if (Button* button = row->achievementButton.Get()) button->UnlockTouches();
            }
        },
        {});
}
