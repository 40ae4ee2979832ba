// The offline-reward dialog: the dialog scene "OfflineRewardDialog" the statistics open once
// per day with the gems earned while the player was away. A slot-machine counter rolls up
// to the reward, then for a limited time the one button offers to double it with a
// rewarded video, after which it offers the plain amount. The claimed gems fly to the top
// bar, and the dialog closes once the bar has counted them in.
#pragma once

#include <any>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/routines/Routine.h"
#include "framework/dialogs/Dialog.h"
#include "framework/scenes/ISelfAnimatible.h"

class ScaleButton;
class ScrollingCounterRoot;
class TextLabel;
namespace Engine {
class GameObject;
class RectTransform;
class Renderer;
class SkeletonAnimation;
} // namespace Engine

// The root of the dialog scene "OfflineRewardDialog".
class OfflineRewardDialog : public Cairn::Dialog, public Cairn::ISelfAnimatible {
public:
    static constexpr const char* SCENE_NAME = "OfflineRewardDialog";
    // The countdown material's float: 1 when the doubling offer starts, 0 when it ends.
    static constexpr const char* CUTOFF_PROPERTY_NAME = "_Cutoff";

    enum class OfflineRewardState : int {
        None = 0,
        StartScrollWaiting = 1,
        Scrolling = 2,
        X2RewardWaiting = 3,
        ClaimWaiting = 4,
        GetReward = 5,
    };

    // The dialog's input: the reward in gems and the claim, called with the gems paid.
    struct Data {
        int rewardValue = 0;
        std::function<void(int)> onClaimCallback;
    };

    // The button text of a state.
    struct StateTextKey {
        OfflineRewardState state = OfflineRewardState::None;
        std::string textKey;
    };

    // Registers the scene "OfflineRewardDialog" (built by code). Called at start-up.
    static void RegisterScene();
    // Opens the dialog with the reward; `onClaimCallback` runs with the gems paid when the
    // first of them reaches the top bar, `handler` when the dialog has closed.
    static void Show(int rewardValue, std::function<void(int)> onClaimCallback, Cairn::DialogHandler handler);

    OfflineRewardState CurrentState() const { return currentState; }
    // Drives the dialog: the state's button text, then what the state shows or starts.
    void SetCurrentState(OfflineRewardState value);
    // Pays `rewardMultiplier` times the reward: the gems fly to the top bar (the claim and
    // the achievement at the first arrival) and the dialog closes once the bar has counted.
    void GetRewardAndClose(int rewardMultiplier);
    // The one button, by the current state.
    void NextButton_OnPressed();

    void OnLoaded(const std::any& data) override;
    void OnShown() override;
    void AnimateIn(std::function<void()> onCompleted) override;
    void AnimateOut(std::function<void()> onCompleted) override;

    const Data& DialogData() const { return data; }

    // Scene references.
    Engine::Ref<Engine::RectTransform> frame;
    Engine::Ref<ScrollingCounterRoot> counterRoot;
    Engine::Ref<ScaleButton> nextButton;
    Engine::Ref<TextLabel> nextButtonText;
    Engine::Ref<Engine::SkeletonAnimation> nextButtonAnimation;
    Engine::Ref<Engine::Renderer> waitingX2RewardRender;
    std::string showAnimationName = "show";
    std::string hideAnimationName = "hide";
    std::vector<StateTextKey> textKeysForStates;
    int multiplierForRewardedVideo = 2;
    float delayBeforeStartAnimation = 0.5f;

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    Engine::Routine WaitingX2Reward();
    // Spreads the counter's columns in a row and gives their digits the dialog's font.
    void LayOutCounter();
    // Shows the digit in each column's window and fades its rolling neighbours.
    void FadeCounterWindow();
    void SetWaitingRenderVisible(bool visible);
    // Sets the countdown's "_Cutoff" (1 full, 0 over).
    void SetCutoff(float value);
    void SwitchButtonText(const std::string& key);
    void HideButtonText(std::function<void()> action = {});
    void ShowButtonText(const std::string& text);
    void PlayButtonAnimation(const std::string& name);

    Data data;
    OfflineRewardState currentState = OfflineRewardState::None;
    std::string currentAnimationName;
    bool gemsCountSubscribed = false;
};
