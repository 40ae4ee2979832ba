// The completion of a match once the autocomplete has snapped the pieces: a short shake of
// the component's object, then the result wave, in which every piece is pushed outward in
// the picture plane and returns, farther pieces more slowly. The progress is published as a
// state through OnCollectAnimationChangeState; it also gives the autocomplete the length of
// its last turn.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector3.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

class Polygon;
class SphereSettings;

// Where the completion stands; the match screen shows the sphere for None, Start and Wave
// and the flat picture for PrepareShake and Finish.
enum class CollectAnimationState { None = 0, Start = 1, PrepareShake = 2, Finish = 3, Wave = 4 };

// The pieces divided into groups, shared between the sphere and the animation: the
// animation empties the list when it ends.
using PolygonGroups = std::vector<std::vector<Engine::Ref<Polygon>>>;

// The input of the completion.
struct ResultCollectData {
    std::shared_ptr<PolygonGroups> polygonsGroups;
    // The wave is centred on its world position.
    Engine::Ref<Engine::Transform> sphereTransform;
    std::vector<int> columnIndexes;
};

// The completion animation component, held by the sphere.
class ResultCollectAnimation : public Engine::MonoBehaviour {
public:
    // Pieces closer than this to the wave's centre (or the blow-up's) in the picture plane
    // have no direction to be pushed in; they stay where they are.
    static constexpr float MIN_PUSH_DISTANCE = 1e-3f;

    // Raised with the new state on every change.
    static Engine::Event<CollectAnimationState>& OnCollectAnimationChangeState();

    // Editor values.
    float delayBeforeRotation = 0.12f;
    float blowDuration = 1.0f;
    float blowDelayBetweenGroups = 0.1f;
    float blowRadiusCoefficient = 0.9f;
    Engine::AnimationCurve blowCurve;
    Engine::AnimationCurve shakeXCurve;
    Engine::AnimationCurve shakeYCurve;
    float collapseDuration = 2.0f;
    float collapseDelayBetweenGroups = 0.1f;
    Engine::AnimationCurve collapseCurve;

    SphereSettings* CachedSphereSettings();
    float DelayBeforeRotation() const { return delayBeforeRotation; }
    float DelayAfterCompleteAnimation() const { return delayAfterCompleteAnimation; }
    void SetDelayAfterCompleteAnimation(float value) { delayAfterCompleteAnimation = value; }
    CollectAnimationState State() const { return collectAnimationState; }
    bool IsShaking() const { return isShakeAvailable; }

    // The completion sequence: state Start, the wave started, a wait of
    // PolygonShiftDuration + MaxResultWaveDuration (scaled time), the groups emptied, state
    // Finish, then endCallback (when given). The caller runs the routine.
    Engine::Routine PlayCollectAnimation(ResultCollectData data, std::function<void()> endCallback);
    // State PrepareShake; the shake starts from the object's current local position.
    void PlayShake();
    // DelayAfterCompleteAnimation = the settings' DelayAfterComplete.
    void SetDefaultValues();
    // The length of the last turn for a z angle r (degrees): the turn a (360 - r above 180,
    // else r) as a share of half a circle times the longest turn, within the settings' bounds.
    float AutocompleteRotateDuration(float currentRotation);
    static float AutocompleteRotateDuration(float currentRotation, const SphereSettings& settings);
    // The result wave: state Wave, one push-and-return sequence per piece, then one frame.
    Engine::Routine PlayWave();
    // Empties the groups of the running completion.
    void ActionOnCollectEnd();
    // Every piece out along its own direction to blowRadiusCoefficient of the radius, group
    // by group; and back to where it was.
    Engine::Routine PlayBlowUp();
    void BlowUpGroup(const std::vector<Engine::Ref<Polygon>>& group);
    Engine::Routine PlayCollapse();

protected:
    void Update() override;

private:
    void SetState(CollectAnimationState state);

    Engine::Ref<SphereSettings> cachedSphereSettings;
    ResultCollectData resultData;
    bool isShakeAvailable = false;
    float shakeTime = 0.0f;
    float delayAfterCompleteAnimation = -1.0f;
    Engine::Vector3 positionBeforeShake;
    CollectAnimationState collectAnimationState = CollectAnimationState::None;
};
