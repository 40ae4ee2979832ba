// SphereObject: drags, inertia, the pieces' z alignment, the good-angle check, the
// autocomplete with its completion sequence, and the result screen's events.
#include <cmath>
#include <memory>

#include "animation/actions/PositionActions.h"
#include "animation/actions/RotationActions.h"
#include "animation/eases/EaseCurve.h"
#include "animation/targets/TransformTargetExtension.h"
#include "animation/tweens/Delay.h"
#include "animation/tweens/Invoke.h"
#include "animation/tweens/Sequence.h"
#include "common/helpers/CustomDebug.h"
#include "common/particles/ParticleSystemManager.h"
#include "engine/app/Screen.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"
#include "framework/core/Game.h"
#include "framework/core/SoundManager.h"
#include "platform/vibration/QKVibrationManager.h"
#include "puzzle/Polygon.h"
#include "puzzle/SphereObject.h"
#include "puzzle/SphereRotationChecker.h"

namespace {

// The curve is copied into a shared object of its own, so the returned tween can run long after
// the caller's curve has gone out of scope.
std::shared_ptr<Tween::TweenInterval> Eased(const Engine::AnimationCurve& curve, std::shared_ptr<Tween::TweenInterval> tween) {
    return std::make_shared<Tween::EaseCurve>(std::make_shared<Engine::AnimationCurve>(curve), std::move(tween));
}

// The nearest whole number, exact halves to the even neighbour.
float NearestEven(float value) { return std::nearbyint(value); }

// Without a sound manager the call does nothing, so the completion steps below run on silently;
// PlayEffect treats a missing particle manager the same way.
void PlaySound(const char* path, float volume) {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySfx(path, false, volume);
}

void PlayEffect(const char* name, const Engine::Vector3& position, Engine::Transform* parent) {
    if (ParticleSystemManager* effects = ParticleSystemManager::Instance())
        effects->CreateSystem(name, false, position, Engine::Quaternion::Identity(), parent, TransformMode::Local);
}

} // namespace

// ---------------------------------------------------------------------------------------
// Pure helpers
// ---------------------------------------------------------------------------------------

float SphereObject::GetNearestDiscreteAngleForCurrent(float angle) { return NearestEven(angle / 90.0f) * 90.0f; }

float SphereObject::GetRandomFloatFromCenterWithOffset(float centerValue, float delta) {
    return Engine::Random::Range(centerValue - delta, centerValue + delta);
}

// Works on plain angles and touches no transform. A reading of (170, 200, 30) gives the target
// (180, 180, 30), mirrored, with a zTurn of 330. A y of 350 rounds to 360 and is not mirrored,
// because 0 and 360 are the same front side. An exact half such as x = 90 goes to 0, and 270 goes
// to 360.
SphereObject::Snap SphereObject::GetSnap(const Engine::Vector3& e) {
    Snap snap;
    snap.target = Engine::Vector3(NearestEven(e.x / 180.0f) * 180.0f, NearestEven(e.y / 180.0f) * 180.0f, e.z);
    snap.zTurn = e.z;
    // The rounded y is a whole multiple of 180, so the cast loses nothing and the comparison can
    // be exact.
    const int y = static_cast<int>(snap.target.y);
    if (y != 0 && y != 360) {
        snap.mirrored = true;
        snap.zTurn = 360.0f - e.z;
    }
    return snap;
}

// ---------------------------------------------------------------------------------------
// Drags
// ---------------------------------------------------------------------------------------

void SphereObject::TransformGesture_TransformStarted(Engine::Gesture*) {
    // Counted when the drag starts, whatever distance it covers afterwards; ShowResult reports the
    // total with OnTargetAchieved.
    ++swipeCount;
    isSphereRotationBegin = true;
    OnTransformStarted().Invoke();
    if (timerForTutorial) timerForTutorial->Stop();
    HideTrial360Sprite().Invoke();
    // Despite its name the flag marks running inertia: ApplyDragEnd sets it together with new
    // targets, and InertiaStep clears it after its second. Taking it down here keeps the last
    // throw from counting as still running once the player has hold of the sphere again.
    isCanceled = false;
}

void SphereObject::TransformGesture_Transformed(Engine::Gesture*) {
    Engine::TransformGesture* gesture = transformGesture.Get();
    if (!gesture) return;
    const Engine::Vector3& d = gesture->DeltaPosition();
    ApplyDragStep(Engine::Vector2(d.x, d.y));
}

void SphereObject::TransformGesture_TransformCompleted(Engine::Gesture*) {
    Engine::TransformGesture* gesture = transformGesture.Get();
    if (!gesture) return;
    const Engine::Vector3& d = gesture->DeltaPosition();
    ApplyDragEnd(Engine::Vector2(d.x, d.y));
}

void SphereObject::ApplyDragStep(const Engine::Vector2& d) {
    // The velocity coefficient scales every drag turn, with or without the tutorial. In the
    // tutorial the delta is clamped before this factor is applied, so a step of 80 counts as 50
    // and turns the sphere by 50 * k.
    const float k = CachedSphereSettings()->SphereRotationVelocityCoefficient();
    const float limit = SPHERE_CLAMP_ROTATION_VALUE;
    if (!isPictureCompleted) {
        if (isTutorialComplete) {
            RotateWorld(Engine::Vector3::Up(), -(d.x * k));
            RotateWorld(Engine::Vector3::Right(), d.y * k);
        } else {
            // Each tutorial stage lets through one kind of movement: sideways, then up and down,
            // then diagonal. Any other stage value leaves the sphere still.
            switch (TutorialStage()) {
            case 0:
                RotateWorld(Engine::Vector3::Up(), -(Engine::Mathf::Clamp(d.x, -limit, limit) * k));
                break;
            case 1:
                RotateWorld(Engine::Vector3::Right(), Engine::Mathf::Clamp(d.y, -limit, limit) * k);
                break;
            case 2: {
                const Engine::Vector2 up(0.0f, 1.0f);
                const float a = Engine::Vector2::SignedAngle(up, d);
                const float b = Engine::Vector2::Angle(up, d);
                // With signed angles counted counterclockwise, this accepts drags towards the
                // upper right or the lower left. In the other two quadrants the two turns below
                // would cancel each other out.
                if ((a > 0.0f && b > 90.0f) || (a < 0.0f && b < 90.0f)) {
                    // The smaller component drives both turns, so a nearly straight drag hardly
                    // moves the sphere. For d = (30, 20), m is 20, p is -20 and q is 20; the two
                    // axes are opposite, so the turns add up to 40 * k about (1, -1, 0).
                    const float m = std::min(std::fabs(d.x), std::fabs(d.y));
                    const float p = Engine::Mathf::Clamp(d.x > 0.0f ? -m : m, -limit, limit);
                    const float q = Engine::Mathf::Clamp(d.y > 0.0f ? m : -m, -limit, limit);
                    RotateWorld(Engine::Vector3(-1.0f, 1.0f, 0.0f), p * k);
                    RotateWorld(Engine::Vector3(1.0f, -1.0f, 0.0f), q * k);
                }
                break;
            }
            default:
                break;
            }
        }
    }
    // Runs even when the picture is completed and no turn was made, because that is when
    // AlignPiecesZ takes the pieces out of their synchronized state.
    AlignPiecesZ();
}

// Brings the z angle of the pieces towards a quarter turn as the picture nears alignment. It uses
// the mean of the x and y fill, read from currentProgress, and one angle, taken from the first
// piece, is written to all of them.
void SphereObject::AlignPiecesZ() {
    const float border = CachedSphereSettings()->BorderCompleteValueToStartRotatePixels();
    const float f = (currentProgress.x + currentProgress.y) * 0.5f;
    Polygon* first = polygons.empty() ? nullptr : polygons.front().Get();
    if (f >= border && !isPictureCompleted) {
        if (!first) return;
        // Done once per entry into the aligned range. The start angle has to stay fixed while t
        // grows; reading it again on each step would blend from an angle that was already blended.
        if (!isRotatingPixels) {
            isRotatingPixels = true;
            for (const Engine::Ref<Polygon>& ref : polygons)
                if (Polygon* piece = ref.Get()) piece->SetSynchonizeZ(true);
            startPixelZRotation = first->GetTransform()->LocalEulerAngles().z;
        }
        const float target = GetNearestDiscreteAngleForCurrent(first->GetTransform()->LocalEulerAngles().z);
        // A border of 1 (or more) leaves no room to swing in: the pieces go straight to it.
        const float t = border < 1.0f ? Engine::Mathf::Clamp01((f - border) / (1.0f - border)) : 1.0f;
        // With a border of 0.8, a start of 30 and a target of 0, a fill of 0.9 gives t = 0.5 and z
        // = 15. If the fill sinks again within the range, the pieces swing back towards their
        // start angle.
        const float zAngle = startPixelZRotation + (target - startPixelZRotation) * t;
        for (const Engine::Ref<Polygon>& ref : piecesInMadeOrder) {
            Polygon* piece = ref.Get();
            if (!piece) continue;
            Engine::Transform* transform = piece->GetTransform();
            // The whole rotation is read first so that x and y stay as they are and only z is
            // replaced.
            Engine::Vector3 euler = transform->LocalEulerAngles();
            euler.z = zAngle;
            transform->SetLocalEulerAngles(euler);
        }
    } else if (isRotatingPixels) {
        // Reached when the fill drops below the border or the picture is completed. Clearing the
        // flag makes the next entry take a new start angle.
        isRotatingPixels = false;
        for (const Engine::Ref<Polygon>& ref : polygons)
            if (Polygon* piece = ref.Get()) piece->SetSynchonizeZ(false);
    }
}

void SphereObject::ApplyDragEnd(const Engine::Vector2& d) {
    // While the tutorial is unfinished a released drag stops at once: no hint timer is restarted
    // and no inertia begins.
    if (!isTutorialComplete) return;
    if (TutorialStage() <= 2 && timerForTutorial) {
        // Stopped before it is started, so the wait for the 360 hint counts from the end of the
        // latest drag.
        timerForTutorial->Stop();
        timerForTutorial->Start(Timer::Callback(this, &SphereObject::HandleAction));
    }
    // One axis over the threshold is enough: (12, 3) starts inertia and carries both components,
    // while (10, 10) starts none.
    if (std::fabs(d.x) <= INERTIA_START_THRESHOLD && std::fabs(d.y) <= INERTIA_START_THRESHOLD) return;
    const float k = CachedSphereSettings()->SpherePostRotationVelocityCoefficient();
    isCanceled = true;
    currentRotateTime = 0.0f;
    // The signs match those in ApplyDragStep, so the sphere goes on turning the way the drag was
    // taking it. With d.x = 40 and k = 2, targetX is -8.
    targetX = d.x * -X_VELOCITY * k;
    targetY = d.y * Y_VELOCITY * k;
    currentXDelta = targetX;
    currentYDelta = targetY;
}

// The targets stay fixed during the inertia and the curve scales them anew on each call, so the
// turn follows the curve's shape instead of shrinking step by step. With the default curve, half a
// second in, it is half the target.
void SphereObject::InertiaStep(float deltaTime) {
    currentRotateTime += deltaTime;
    const float c = animationCurve.Evaluate(currentRotateTime);
    currentXDelta = c * targetX;
    currentYDelta = c * targetY;
    RotateWorld(Engine::Vector3::Up(), currentXDelta);
    RotateWorld(Engine::Vector3::Right(), currentYDelta);
    // One second is the length the curve is read over; a longer curve would be cut off here.
    // Clearing isCanceled ends the inertia.
    if (currentRotateTime >= 1.0f) {
        isCanceled = false;
        currentRotateTime = 0.0f;
    }
}

void SphereObject::HandleAction(Timer*) {
    // Asked when the timer fires, not when it was started, so the hint depends on the tutorial's
    // state at that moment.
    if (isTutorialComplete) ShowTrial360Sprite().Invoke();
}

// ---------------------------------------------------------------------------------------
// Good angle
// ---------------------------------------------------------------------------------------

void SphereObject::CheckRotation(float deltaTime) {
    if (isComplete || isPictureCompleted) return;
    // Both axes must reach the border on their own; a high fill on x cannot make up for a low one
    // on y, unlike the mean used in AlignPiecesZ.
    const bool axes = currentProgress.x >= borderAutocompleteValue && currentProgress.y >= borderAutocompleteValue;
    float c = 0.0f;
    if (sphereTransform) c = std::fmod(sphereTransform->LocalEulerAngles().z, 90.0f);
    if (c > 45.0f) c -= 45.0f;
    const bool zok = c < currentHardModeCoefficient;
    const bool good = axes && zok;
    // Entering the good angle falls through to the time count in the same call, while leaving it
    // drops the time held and stops the pending completion.
    if (good != isInGoodAngle) {
        SetIsInGoodAngle(good);
        if (!good) {
            currentTimeInGoodAngle = 0.0f;
            if (completeTimer) completeTimer->Stop();
            return;
        }
    } else if (!good) {
        if (completeTimer) completeTimer->Stop();
        return;
    }
    // Until finishing is allowed, the good angle is still tracked through isInGoodAngle, but no
    // holding time builds up.
    if (!isCanFinish) return;
    currentTimeInGoodAngle += deltaTime;
    if (!(currentTimeInGoodAngle > CachedSphereSettings()->TimeInGoodAngleForWin())) return;
    if (!transformGesture) return;
    if (completeTimer) {
        completeTimer->Stop();
        completeTimer->Start(Timer::Callback(this, &SphereObject::AutocompleteTimer));
    }
    // From here on drags no longer turn the sphere and this method returns at its first line. The
    // timer just started therefore cannot be stopped by a later change of angle, nor started a
    // second time.
    isPictureCompleted = true;
}

void SphereObject::AutocompleteTimer(Timer*) {
    // The flag set at the end makes this a one-time step, so a second firing cannot start another
    // completion sequence on the same sphere.
    if (!isAutocompleted) {
        SetCurrentSphereState(SphereState::AutoComplete);
        if (timerForTutorial) timerForTutorial->Stop();
        // Touch is switched off before the sequence starts, so that the player's input does not
        // compete with the snap.
        if (Game* game = Game::Instance()) game->SetActiveTouch(false);
        Autocomplete();
    }
    isAutocompleted = true;
}

// ---------------------------------------------------------------------------------------
// Autocomplete and completion
// ---------------------------------------------------------------------------------------

void SphereObject::Autocomplete() {
    timeFactor = 1.0f;
    Engine::Transform* sphere = sphereTransform.Get();
    if (!sphere) return;
    const SphereSettings& settings = *CachedSphereSettings();
    const Snap snap = GetSnap(sphere->EulerAngles());
    Engine::Transform* picture = puzzleRoot.Get();
    // A sphere that comes to rest with its back to the front would show the picture reversed, so
    // the root is flipped along x. The x scale becomes exactly -1, whatever it was before.
    if (picture && snap.mirrored) {
        Engine::Vector3 scale = picture->LocalScale();
        scale.x = -1.0f;
        picture->SetLocalScale(scale);
    }
    ResultCollectAnimation* collect = resultAnimation.Get();
    // One duration serves both the picture's turn and the sphere's last turn. Without a completion
    // animation it is worked out from the settings alone.
    const float rotationTime = collect ? collect->AutocompleteRotateDuration(snap.zTurn)
                                       : ResultCollectAnimation::AutocompleteRotateDuration(snap.zTurn, settings);
    if (picture) {
        Engine::Vector3 euler = picture->LocalEulerAngles();
        // The picture is set to the turn now so that the depart step can ease it to 0 while
        // lastTurn does the same for the sphere. With a mirrored z of 30, the sphere goes from 30
        // down to 0 and the picture from 330 up to 360, opposite ways because of the flip.
        euler.z = snap.zTurn;
        picture->SetLocalEulerAngles(euler);
    }

    // The steps below run later, from the sequence. Each asks this reference again and gives up if
    // the sphere is gone, instead of holding a raw pointer.
    Engine::Ref<SphereObject> self(this);
    const Engine::AnimationCurve resultCurve = settings.ResultRotationAnimationCurve();
    auto snapTurn = Eased(settings.AutocompleteAnimationCurve(),
                          std::make_shared<Tween::RotationTo>(snap.target, settings.AutocompleteDuration(),
                                                              Tween::RotationDirection::ShortestArc, Engine::Space::Self, Tween::Axes::All));
    // AfterDeparturing is raised here, ahead of the Departuring raised in the depart step, so
    // listeners must not count on the states arriving in their numeric order.
    auto afterSnap = std::make_shared<Tween::InvokeAction<>>([self] {
        SphereObject* sphereObject = self.Get();
        if (!sphereObject) return;
        sphereObject->SetCurrentSphereState(SphereState::AfterDeparturing);
        if (ResultCollectAnimation* animation = sphereObject->resultAnimation.Get()) {
            animation->SetDefaultValues();
            animation->PlayShake();
        }
        QKVibrationManager::PlayVibration(VibrationType::ImpactHeavy);
        PlaySound("Audio/SFX/poly_fuse_v3", 1.0f);
    });
    // Removes what is left of the scatter: each piece gets zero rotation values and full scale,
    // then turns to a shared z, the quarter turn nearest to the first piece's angle (100 gives
    // 90). The short turns run on their own, and the sequence does not wait for them.
    auto alignPieces = std::make_shared<Tween::InvokeAction<>>([self] {
        SphereObject* sphereObject = self.Get();
        if (!sphereObject || sphereObject->polygons.empty()) return;
        Polygon* first = sphereObject->polygons.front().Get();
        const float a = first ? GetNearestDiscreteAngleForCurrent(first->GetTransform()->LocalEulerAngles().z) : 0.0f;
        for (const Engine::Ref<Polygon>& ref : sphereObject->polygons) {
            Polygon* piece = ref.Get();
            if (!piece) continue;
            piece->OnRotationChanged(0.0f, 0.0f);
            Engine::Transform* transform = piece->GetTransform();
            transform->SetLocalScale(Engine::Vector3(1.0f, 1.0f, 1.0f));
            const Engine::Vector3 euler = transform->LocalEulerAngles();
            Tween::TransformTargetExtension::RunTween(
                transform, std::make_shared<Tween::RotationTo>(euler.x, euler.y, a, 0.1f, Tween::RotationDirection::ShortestArc,
                                                               Engine::Space::Self, Tween::Axes::All));
        }
    });
    auto flash = std::make_shared<Tween::InvokeAction<>>([] {
        OnFlashNeed().Invoke();
        OnDestroyHelpButton().Invoke();
    });
    // The picture's turn is started as a separate tween, and lastTurn follows at once in the
    // sequence. Both use the same curve and duration, so changing one without the other would pull
    // picture and sphere apart.
    auto depart = std::make_shared<Tween::InvokeAction<>>([self, rotationTime, resultCurve] {
        SphereObject* sphereObject = self.Get();
        if (!sphereObject) return;
        PlaySound("Audio/SFX/corvatto_transition_whoosh", 1.0f);
        PlayEffect("FX_ResultScreen_confetti", Engine::Vector3(), sphereObject->GetTransform());
        sphereObject->SetCurrentSphereState(SphereState::Departuring);
        if (Engine::Transform* picture = sphereObject->puzzleRoot.Get()) {
            const Engine::Vector3 euler = picture->LocalEulerAngles();
            Tween::TransformTargetExtension::RunTween(
                picture, Eased(resultCurve, std::make_shared<Tween::RotationTo>(euler.x, euler.y, 0.0f, rotationTime,
                                                                                Tween::RotationDirection::ShortestArc,
                                                                                Engine::Space::Self, Tween::Axes::All)));
        }
    });
    // x and y stay at the snapped half turns, so only the z turn is left to play out.
    auto lastTurn = Eased(resultCurve, std::make_shared<Tween::RotationTo>(snap.target.x, snap.target.y, 0.0f, rotationTime,
                                                                           Tween::RotationDirection::ShortestArc, Engine::Space::Self,
                                                                           Tween::Axes::All));
    auto showResult = std::make_shared<Tween::InvokeAction<>>([self] {
        if (SphereObject* sphereObject = self.Get()) sphereObject->ShowResult();
    });
    auto collectAnimation = std::make_shared<Tween::InvokeAction<>>([self] {
        if (SphereObject* sphereObject = self.Get()) sphereObject->PlayCollectAnimation();
    });
    // The order matters: the delay leaves time for the shake before the pieces align, and the
    // result is reported before the pieces are collected.
    Tween::TransformTargetExtension::RunTween(
        sphere, std::make_shared<Tween::Sequence>(snapTurn, afterSnap, std::make_shared<Tween::Delay>(settings.ShakeDuration()),
                                                  alignPieces, flash, depart, lastTurn, showResult, collectAnimation));
    // Raised when the sequence has been started, not when it ends. Without a sphere transform the
    // method has already returned and nothing is raised.
    OnAutoCompleteStarted().Invoke();
}

void SphereObject::ShowResult() {
    // Set before OnTargetAchieved, so its listeners already find the match complete and the
    // gesture disabled.
    isComplete = true;
    if (SphereRotationChecker* checker = sphereRotationChecker.Get()) checker->SetIsComplete(true);
    if (Engine::TransformGesture* gesture = transformGesture.Get()) gesture->SetEnabled(false);
    OnTargetAchieved().Invoke(currentPlayTime, swipeCount);
    PlayEffect("FX_ResultScreen_complete_puzzle_wave", Engine::Vector3(0.0f, 0.0f, 10.0f), GetTransform());
    QKVibrationManager::PlayVibration(VibrationType::TryAgain);
    PlaySound("Audio/SFX/poly_fuse_v2", 0.3f);
}

PolygonGroups SphereObject::DividePolygonsOnGroups() const {
    // The settings getter is not const, hence the cast in this const method.
    const SphereSettings* settings = const_cast<SphereObject*>(this)->CachedSphereSettings();
    // The count has to be at least 1, since it is both the number of lists and the divisor below.
    const int n = settings->UsableResultGroupCount();
    PolygonGroups groups(static_cast<std::size_t>(n));
    // Dealt out like cards: 7 pieces in 3 groups give the indexes 0 3 6, 1 4 and 2 5. List sizes
    // differ by one at most, and with fewer pieces than groups the last lists stay empty.
    for (std::size_t i = 0; i < polygons.size(); ++i) groups[i % static_cast<std::size_t>(n)].push_back(polygons[i]);
    return groups;
}

void SphereObject::PlayCollectAnimation() {
    // Set before the branch below, so CollectAnimationCallback clears it whether or not there is
    // an animation to play.
    isResultAnimationStarted = true;
    resultGroups = std::make_shared<PolygonGroups>(DividePolygonsOnGroups());
    ResultCollectAnimation* collect = resultAnimation.Get();
    if (!collect) {
        // Without a completion animation the completion ends here.
        CollectAnimationCallback();
        return;
    }
    ResultCollectData data;
    // The animation works on the same lists as the member, not on a copy, so its changes to them
    // show here too.
    data.polygonsGroups = resultGroups;
    data.sphereTransform = sphereTransform;
    data.columnIndexes = columnIndexes;
    Engine::Ref<SphereObject> self(this);
    StartCoroutine(collect->PlayCollectAnimation(std::move(data), [self] {
        if (SphereObject* sphereObject = self.Get()) sphereObject->CollectAnimationCallback();
    }));
}

void SphereObject::CollectAnimationCallback() {
    // Both flags are cleared before the event, so a listener that asks the sphere no longer sees a
    // running animation.
    isBrakeResultAnimation = false;
    isResultAnimationStarted = false;
    OnResultAnimationEnded().Invoke();
}

// ---------------------------------------------------------------------------------------
// Result screen
// ---------------------------------------------------------------------------------------

void SphereObject::OnCloseButtonPressed() {
    // The flag stays up until CollectAnimationCallback clears it. Setting the delay to zero keeps
    // the closing from waiting after the animation.
    isBrakeResultAnimation = true;
    if (ResultCollectAnimation* collect = resultAnimation.Get()) collect->SetDelayAfterCompleteAnimation(0.0f);
}

void SphereObject::OnDriveIn(float time, float canvasScale) { Drive(time, canvasScale, -1.0f); }

void SphereObject::OnDriveOff(float time, float canvasScale) { Drive(time, canvasScale, 1.0f); }

// Slides the sphere sideways from where it stands now, so a finished move in and a finished move
// off with the same scale cancel out.
void SphereObject::Drive(float time, float canvasScale, float direction) {
    // Written as a negation so that a scale that is not a number is turned away along with zero
    // and negative ones, before it is used as a divisor.
    if (!(canvasScale > 0.0f)) {
        CustomDebug::LogWarningFormat("SphereObject: canvas scale {0} cannot place the sphere beside the album", canvasScale);
        return;
    }
    Engine::Vector3 local = GetTransform()->LocalPosition();
    // Dividing by the canvas scale turns screen pixels into canvas units: a width of 1080 at scale
    // 2 gives 540, and times 1.2 a shift of 648.
    local.x += direction * static_cast<float>(Engine::Screen::Width()) / canvasScale * ALBUM_MOVEMENT_OFFSET_MULTIPLIER;
    Tween::TransformTargetExtension::RunTween(GetTransform(), std::make_shared<Tween::PositionTo>(local, time, Engine::Space::Self));
}
