// The finger of the tutorial matches: over the sphere it swipes again and again in the
// direction the player should drag, fading in, moving with a trail, fading out and pausing,
// until it is stopped; a resume starts it again after a delay.
#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector3.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "framework/core/SceneComponentWrapper.h"

// The swipe the finger shows.
enum class TutorialType { None = 0, LeftToRight = 1, DownToUp = 2, UpToDown = 3, RightToLeft = 4, Diagonal = 5 };

// The tutorial's swiping finger; the root of the template "Prefabs/TutorialFinger".
class TutorialFinger : public Cairn::SceneComponentWrapper {
public:
    static constexpr const char* TEMPLATE = "Prefabs/TutorialFinger";
    // The parts of one swipe: the fade-in (and every fade), the wait before the trail, the
    // wait before the move, and the wait before the trail goes off after it.
    static constexpr float FADE_DURATION = 0.5f;
    static constexpr float DELAY_BEFORE_TRAIL = 0.4f;
    static constexpr float DELAY_BEFORE_MOVE = 0.2f;
    static constexpr float DELAY_BEFORE_TRAIL_OFF = 0.2f;

    // Makes a finger from the template under `parent`; none (with an error) when the
    // template is not registered.
    static TutorialFinger* Create(Engine::Transform* parent);
    // Registers the template "Prefabs/TutorialFinger" in the current runtime.
    static void RegisterTemplate();

    bool IsPositiveDirection() const { return _isPositiveDirection; }
    // False reverses the left-to-right and diagonal swipes.
    void SetIsPositiveDirection(bool value) { _isPositiveDirection = value; }

    // Moves the finger to `position` (world), keeps it as the swipe's centre and hides it.
    void SetCenterPosition(const Engine::Vector3& position);
    // Starts the swipe loop of `type`; None (or an unknown value) only stops the moves.
    void StartTutorial(TutorialType type);
    // Ends the loop and fades the finger out: the running swipe and every running fade stop,
    // so nothing restarts it but StartTutorial or ResumeTutorial. Destroys the finger's
    // object when asked.
    void StopTutorial(bool isNeedDestory);
    // Starts the loop again with the last type after delayBeforeShow seconds.
    void ResumeTutorial();

    // One swipe towards `target` (world): fade in, trail on, move, fade out, pause.
    void StartSwipe(const Engine::Vector3& target);
    // The move ended: the sprites fade out and each fade's end starts the pause.
    void HandleAction();
    // Starts (or restarts) the pause before the next swipe and hides the finger.
    void HandleAction1();

    TutorialType CurrentType() const { return currentType; }
    bool IsDelay() const { return isDelay; }
    bool IsShowDelay() const { return isShowDelay; }
    const Engine::Vector3& CenterPosition() const { return centerPosition; }

    // Template values.
    Engine::Vector3 diagonalDirection{0.75f, 0.63f, 0.0f};
    float swipeDistance = 0.0f;
    float swipeDuration = 0.0f;
    float delayBeforeSwipe = 0.0f;
    Engine::Ref<Engine::GameObject> fingerObject;
    Engine::AnimationCurve swipeCurve;
    std::vector<Engine::Ref<Engine::SpriteRenderer>> fingerSprites;
    float delayBeforeShow = 3.0f;
    Engine::Ref<Engine::TrailRenderer> trailRenderer;

protected:
    void Awake() override;
    void Update() override;

private:
    // Fades every finger sprite to `opacity`, colour kept; each fade ends in HandleAction1 when asked.
    void FadeSprites(float opacity, bool callHandleAction1);
    void SetTrailActive(bool active);

    Engine::Vector3 centerPosition;
    TutorialType currentType = TutorialType::None;
    float currentDelayTime = 0.0f;
    bool isDelay = false;
    std::vector<float> startSpritesAlphas;
    float currentShowDelay = 0.0f;
    bool isShowDelay = false;
    bool _isPositiveDirection = true;
};
