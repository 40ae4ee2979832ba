// One row of the achievements screen: the description with its threshold, the progress view
// (a bar with "value/threshold") or the claim view (the gems waiting), and the button that
// flies the waiting gems to the top bar's gems counter and adds them to the player's gems.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "animation/animated/AnimatedObjectsController.h"
#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/scene/RectTransform.h"
#include "progress/achievements/AchievementsManager.h"

class Button;
class TextLabel;
struct EventArgs;
namespace Engine {
class SpriteRenderer;
} // namespace Engine

// A row, made from the template "Prefabs/Achievements/AchievementsCell". Main thread only.
class AchievementUIElement : public Engine::MonoBehaviour {
public:
    // Which view the row shows.
    enum class UIElementStatus : std::int32_t { None = 0, Progress = 1, Claim = 2 };

    static constexpr char DELIMITER_CHARACTER = '/';

    // The gems a claim flies: one per level earned plus one (currentReward / rewardForOneLevel
    // + 1); a single gem when the gems of one level are 0 or less, so no division by zero.
    static int FlyingGemsCount(int currentReward, int rewardForOneLevel);
    // How full the bar stands: 1 while a reward waits, else (currentValue - previousLevelValue)
    // / max(nextValue - previousLevelValue, 1).
    static float ProgressFraction(const AchievementStatus& status);

    // Keeps the data, shows the divider unless this is the last row, follows the status's
    // updates and shows the row's state without animation. `time` is not used.
    void Initialize(const AchievementUIData& data, float time, bool isLastInAColumn);
    // The localised description formatted with the threshold it names: nextValue while
    // nothing waits, previousLevelValue (the threshold just reached) while a reward waits.
    // A text whose placeholders do not fit is logged as a development warning and returned
    // unformatted.
    std::string DescriptionLabelText();
    // Puts DescriptionLabelText on the description label.
    void UpdateDescription();
    // The progress view with "value/threshold", the gems of one level and the bar moving over
    // `progressBarFullingTime` while nothing waits; the claim view with the waiting gems and
    // the description otherwise. Ends the initialising state.
    void UpdateAchievementStatusElement(const AchievementUIData& data, float progressBarFullingTime);
    // Slides the mask to ProgressFraction of its width from its empty place over `time`
    // seconds, then calls `onComplete` (may be empty).
    void UpdateProgressBar(const AchievementUIData& data, float time, std::function<void()> onComplete);

    UIElementStatus CurrentUiElementStatus() const { return currentUiElementStatus; }
    // Switches the views (0 s while initialising, else progressFullingTime for the view that
    // comes in and half of it for the one that goes); nothing when the status is the same.
    void SetCurrentUiElementStatus(UIElementStatus value);

    // The claim: a medium haptic, then FlyingGemsCount gems from the button to the top bar;
    // when the first arrives the waiting gems join the player's gems and the row goes back
    // to its progress view.
    void AchievementButton_OnPressed();

    const AchievementUIData& UiData() const { return achievementUiData; }
    const std::string& LastDescriptionText() const { return descriptionLabelText; }
    float DefaultMaskPositionX() const { return defaultMaskPositionX; }

    // Template references.
    Engine::Ref<AnimatedObjectsController> statusObjectsController;
    Engine::Ref<AnimatedObjectsController> rewardObjectsController;
    float progressFullingTime = 0.5f;
    Engine::Ref<TextLabel> progressLabel;
    Engine::Ref<TextLabel> rewardLabel;
    Engine::Ref<TextLabel> descriptionLabel;
    // The widest the description is drawn (in the row's units); a longer text is scaled down.
    // 0 leaves it as it is.
    float descriptionMaxWidth = 0.0f;
    Engine::Ref<Engine::RectTransform> progressMaskTransform;
    Engine::Ref<Button> achievementButton;
    Engine::Ref<Engine::SpriteRenderer> availabilitySprite;
    Engine::Ref<Engine::SpriteRenderer> stripeSprite;
    // Drawn from the bar's left edge to the mask's right edge.
    Engine::Ref<Engine::SpriteRenderer> progressFillSprite;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    // Fits the fill to the mask's place.
    void LateUpdate() override;

private:
    void UnsubscribeStatus();
    void OnButtonPressed(Button* button, const EventArgs& args);

    AchievementUIData achievementUiData;
    UIElementStatus currentUiElementStatus = UIElementStatus::None;
    std::string descriptionLabelText;
    float defaultMaskPositionX = 0.0f;
    bool isInitializingStatus = true;
    bool _statusSubscribed = false;
    float _shownFillWidth = -1.0f;
};
