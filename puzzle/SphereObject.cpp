/*
 * Builds the sphere of picture pieces, brings it on screen and keeps its progress published while
 * the player turns it. AddPolygon makes the pieces flat in the picture plane; Initialize then
 * scatters them in depth, subscribes to the gesture and starts the arrival in ShowSphere. The
 * arrival is a chain of tweens ending in EndArrival, which sets isInitialized and thereby opens
 * the main branch of Update. From then on Update drives the timers, the rotation check and the
 * fill. Static events carry state and progress to listeners, so these need no reference to the
 * sphere.
 */
#include "puzzle/SphereObject.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>
#include <typeinfo>

#include "animation/actions/RotationActions.h"
#include "animation/actions/ScaleActions.h"
#include "animation/eases/EaseCurve.h"
#include "animation/targets/TransformTargetExtension.h"
#include "animation/tweens/Delay.h"
#include "animation/tweens/Invoke.h"
#include "animation/tweens/Sequence.h"
#include "common/extensions/IListExtensions.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/runtime/ServiceState.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "framework/core/Game.h"
#include "framework/time/GameScheduler.h"
#include "platform/vibration/QKVibrationManager.h"
#include "progress/StatisticsManager.h"
#include "puzzle/Polygon.h"
#include "puzzle/SphereRotationChecker.h"
#include "ui/DynamicShine.h"

namespace {

// The storage behind the static accessors below, reached through ServiceState and not held by a
// sphere.
struct SphereEvents {
    Engine::Event<> flashNeed;
    Engine::Event<> destroyHelpButton;
    Engine::Event<> autoCompleteStarted;
    Engine::Event<SphereState> sphereStateChange;
    Engine::Event<> pictureAppear;
    Engine::Event<> showTrial360Sprite;
    Engine::Event<> hideTrial360Sprite;
    Engine::Event<> transformStarted;
    Engine::Event<> resultAnimationEnded;
    Engine::Event<> resultCloseButtonPressed;
    Engine::Event<float, float> resultScreenDriveIn;
    Engine::Event<float, float> resultScreenDriveOff;
};

SphereEvents& Events() { return Engine::ServiceState<SphereEvents>(); }

// The curve is copied, so a tween still running does not depend on the settings object it came
// from.
std::shared_ptr<Tween::TweenInterval> Eased(const Engine::AnimationCurve& curve, std::shared_ptr<Tween::TweenInterval> tween) {
    return std::make_shared<Tween::EaseCurve>(std::make_shared<Engine::AnimationCurve>(curve), std::move(tween));
}

// "Pixel" and the index written as "%03d" writes it (three digits at least), without the
// formatter's cost for the common case of an index that is not negative.
std::string PieceName(int idx) {
    // The sign counts towards the width in "%03d", so -5 gives "Pixel-05"; padding the digits by
    // hand as below would give "Pixel0-5".
    if (idx < 0) {
        char name[32];
        std::snprintf(name, sizeof name, "Pixel%03d", idx);
        return name;
    }
    char digits[16];
    const char* end = std::to_chars(digits, digits + sizeof digits, idx).ptr;
    const std::size_t length = static_cast<std::size_t>(end - digits);
    std::string name("Pixel");
    // Index 7 gets two zeros and becomes "Pixel007"; 1234 is longer than three digits and stays
    // whole.
    if (length < 3) name.append(3 - length, '0');
    name.append(digits, length);
    return name;
}

// The piece component of a new piece, found by its exact type before any cast (no class
// derives from Polygon, so the first match is the one GetComponent finds).
Polygon* PieceOf(const Engine::GameObject& object) {
    for (Engine::Component* component : object.Components())
        if (component && typeid(*component) == typeid(Polygon)) return static_cast<Polygon*>(component);
    return object.GetComponent<Polygon>();
}

// Keeps the list ascending and free of duplicates: adding 3 to {1, 4} gives {1, 3, 4}, adding 4
// changes nothing. GetYPositionOfLowerArt relies on the order when it takes the front as the
// lowest row.
void AddSorted(std::vector<int>& list, int value) {
    auto it = std::lower_bound(list.begin(), list.end(), value);
    if (it == list.end() || *it != value) list.insert(it, value);
}

} // namespace

// ---------------------------------------------------------------------------------------
// Static events
// ---------------------------------------------------------------------------------------

// The statistics and the background's shine follow these two; they keep them.
Engine::Event<float, int>& SphereObject::OnTargetAchieved() { return StatisticsManager::MatchTargetAchieved(); }
Engine::Event<float, Engine::Vector3>& SphereObject::OnProgressChanged() { return DynamicShine::MatchProgressChanged(); }
Engine::Event<>& SphereObject::OnFlashNeed() { return Events().flashNeed; }
Engine::Event<>& SphereObject::OnDestroyHelpButton() { return Events().destroyHelpButton; }
Engine::Event<>& SphereObject::OnAutoCompleteStarted() { return Events().autoCompleteStarted; }
Engine::Event<SphereState>& SphereObject::OnSphereStateChange() { return Events().sphereStateChange; }
Engine::Event<>& SphereObject::OnPictureAppear() { return Events().pictureAppear; }
Engine::Event<>& SphereObject::ShowTrial360Sprite() { return Events().showTrial360Sprite; }
Engine::Event<>& SphereObject::HideTrial360Sprite() { return Events().hideTrial360Sprite; }
Engine::Event<>& SphereObject::OnTransformStarted() { return Events().transformStarted; }
Engine::Event<>& SphereObject::OnResultAnimationEnded() { return Events().resultAnimationEnded; }
Engine::Event<>& SphereObject::ResultCloseButtonPressed() { return Events().resultCloseButtonPressed; }
Engine::Event<float, float>& SphereObject::ResultScreenDriveIn() { return Events().resultScreenDriveIn; }
Engine::Event<float, float>& SphereObject::ResultScreenDriveOff() { return Events().resultScreenDriveOff; }

// ---------------------------------------------------------------------------------------
// Properties
// ---------------------------------------------------------------------------------------

void SphereObject::SetOffsetDeltaZ(float value) { offsetDeltaZ = Engine::Mathf::Clamp(value, 0.0f, 360.0f); }

void SphereObject::SetIsInGoodAngle(bool value) {
    if (value == isInGoodAngle) return;
    isInGoodAngle = value;
    // Leaving the good angle discards the time held so far, so the next hold counts from zero.
    if (!value) currentTimeInGoodAngle = 0.0f;
}

SphereSettings* SphereObject::CachedSphereSettings() {
    if (!cachedSphereSettings) cachedSphereSettings = SphereSettings::Instance();
    return cachedSphereSettings.Get();
}

StatisticsManager* SphereObject::CachedStatisticsManager() {
    if (!cachedStatisticsManager) cachedStatisticsManager = StatisticsManager::Instance();
    return cachedStatisticsManager.Get();
}

void SphereObject::SetCurrentSphereState(SphereState state) {
    if (state == currentSphereState) return;
    // Stored before the event is raised, so a listener reading the state sees the new one, and
    // setting the same state again from a listener has no effect.
    currentSphereState = state;
    OnSphereStateChange().Invoke(state);
}

SphereRotationChecker* SphereObject::RotationChecker() const { return sphereRotationChecker.Get(); }

int SphereObject::TutorialStage() {
    // The stage is the number of completed artworks, or 0 when there are no statistics.
    StatisticsManager* statistics = CachedStatisticsManager();
    return statistics ? statistics->ArtworksCompleteCount() : 0;
}

// ---------------------------------------------------------------------------------------
// Pieces
// ---------------------------------------------------------------------------------------

Polygon* SphereObject::AddPolygon(const PolygonData& data, float maxScale, Engine::Transform*, float parentScale,
                                  Engine::Material* material, bool, int layer) {
    // The piece always goes under sphereTransform; the transform passed in by the caller is not
    // used. Without a template an equivalent object is put together from its three components.
    Engine::Transform* parent = sphereTransform.Get();
    Engine::GameObject* object = nullptr;
    if (Engine::Template* prefab = polygonPrefab.Get()) {
        object = Engine::GameObject::Instantiate(prefab, parent, false);
    } else {
        object = Engine::GameObject::Create();
        object->AddComponent<Engine::MeshFilter>();
        object->AddComponent<Engine::MeshRenderer>();
        object->AddComponent<Polygon>();
        if (parent) object->GetTransform()->SetParent(parent, false);
    }
    object->SetName(PieceName(data.Idx));
    // Layer 0 or below means that the object keeps the layer it was created with.
    if (layer > 0) object->SetLayer(layer);

    // The key is the incentre cut towards zero, so (2.7, -1.3) gives (2, -1). Values between -1
    // and 1 all fall into cell 0.
    const Engine::Vector2 key(std::trunc(data.Incetner.x), std::trunc(data.Incetner.y));
    AddSorted(columnIndexes, static_cast<int>(key.x));
    AddSorted(rowsIndexes, static_cast<int>(key.y));

    Polygon* piece = PieceOf(*object);
    // Covers a template that does not carry the piece component itself.
    if (!piece) piece = object->AddComponent<Polygon>();
    piece->Init(data, maxScale, key, material);
    // A piece whose renderer came without a material draws with the default one.
    if (Engine::MeshRenderer* renderer = piece->MeshRenderer(); renderer && !renderer->SharedMaterial()) piece->SetDefaultMaterial();
    // PlacePolygonsInSphere shuffles the first list, while the second keeps the order of creation,
    // so the two must not be used as parallel arrays after that.
    polygons.emplace_back(piece);
    piecesInMadeOrder.emplace_back(piece);
    Engine::Transform* transform = object->GetTransform();
    // Depth is 0 for now; PlacePolygonsInSphere assigns the real one once the pieces exist.
    transform->SetLocalPosition(Engine::Vector3(data.Incetner.x, data.Incetner.y, 0.0f));
    transform->SetLocalScale(Engine::Vector3(1.0f, 1.0f, 1.0f) * parentScale);
    return piece;
}

void SphereObject::PlacePolygonsInSphere() {
    IListExtensions::Shuffle(polygons);
    const SphereSettings& settings = *CachedSphereSettings();
    const float r = settings.UsableSphereRadius();
    const Engine::Vector3 centre = sphereTransform ? sphereTransform->Position() : GetTransform()->Position();
    for (const Engine::Ref<Polygon>& ref : polygons) {
        Polygon* piece = ref.Get();
        if (!piece) continue;
        piece->SetGesture(transformGesture.Get());
        Engine::Transform* transform = piece->GetTransform();
        const Engine::Vector3 world = transform->Position();
        const float d = Engine::Vector2(world.x - centre.x, world.y - centre.y).Magnitude();
        // The limit is r - d kept within bounds, so pieces near the rim get less depth and the
        // cloud stays roughly round. With r = 4, d = 1 allows 3 either way; d = 3.9 leaves 0.1,
        // which a MinSphereRadius of 0.25 raises to 0.5.
        const float limit = Engine::Mathf::Clamp((1.0f - d / r) * r, 2.0f * settings.MinSphereRadius(), r);
        float depth = Engine::Random::Range(-limit, limit);
        // Keeps a piece from lying exactly in the picture plane.
        if (Engine::Mathf::Approximately(depth, 0.0f)) depth = 0.1f;
        Engine::Vector3 local = transform->LocalPosition();
        // Only depth changes. Local x and y stay as AddPolygon set them, so the pieces still form
        // the picture when seen straight along the sphere's own z axis.
        local.z = depth;
        transform->SetLocalPosition(local);
        // Read back after the move, so the piece receives its world position with the new depth.
        piece->SetPosition(transform->Position());
    }
}

float SphereObject::GetYPositionOfLowerArt() {
    // The rows are sorted, so the front is the lowest. The first live piece of that row gives the
    // answer: its world y plus half its mesh height, so y = -3 and height 1 give -2.5. Without
    // such a piece the result is 0.
    const int lowest = rowsIndexes.empty() ? 0 : rowsIndexes.front();
    for (const Engine::Ref<Polygon>& ref : polygons) {
        Polygon* piece = ref.Get();
        if (!piece || static_cast<int>(piece->PolygonIndex().y) != lowest) continue;
        Engine::Mesh* mesh = piece->Mesh();
        const float half = mesh ? mesh->Bounds().Size().y * 0.5f : 0.0f;
        return piece->GetTransform()->Position().y + half;
    }
    return 0.0f;
}

// ---------------------------------------------------------------------------------------
// Set-up and arrival
// ---------------------------------------------------------------------------------------

void SphereObject::Initialize(const Engine::Vector3& specialRotation, float maxAngle, float minAngle, bool isRotationExist,
                              bool tutorialComplete, float, bool, float) {
    SetCurrentSphereState(SphereState::Initializing);
    swipeCount = 0;
    timerForAnnouncer = std::make_unique<Timer>(helpAnnouncerDelay, false);
    isHardMoveActive = false;
    currentHardModeCoefficient = 90.0f;
    // Has to come before ShowSphere turns and scales the sphere, because the depth limits are
    // computed from the pieces' world x and y.
    PlacePolygonsInSphere();
    isPictureCompleted = false;
    borderAutocompleteValue = CachedSphereSettings()->BorderCompleteValue();

    Engine::Vector3 target;
    if (isRotationExist) {
        // With isGood set and a factor of 1, UpdateFillProgress publishes the plain z angle,
        // without offset or smoothing.
        isGood = true;
        timeFactor = 1.0f;
        // The rotation checker is added only for a given rotation while the tutorial is
        // unfinished. Elsewhere the code therefore tests the reference before using it.
        if (!tutorialComplete && sphereTransform) {
            SphereRotationChecker* checker = sphereTransform->GetGameObject()->AddComponent<SphereRotationChecker>();
            checker->Initialize(maxAngle, minAngle, sphereTransform.Get(), this);
            sphereRotationChecker = checker;
        }
        if (Engine::TransformGesture* gesture = transformGesture.Get()) gesture->SetEnabled(true);
        // The z of the given rotation is dropped, so the player has only x and y to undo.
        target = Engine::Vector3(specialRotation.x, specialRotation.y, 0.0f);
    } else {
        // The ranges keep all three angles well away from 0 and 360, the angles of an unturned
        // sphere.
        const float a = Engine::Random::Range(80.0f, 300.0f);
        const float b = Engine::Random::Range(80.0f, 300.0f);
        const float c = Engine::Random::Range(180.0f, 300.0f);
        target = Engine::Vector3(a, b, c);
    }
    isCanFinish = true;
    SetCurrentSphereState(SphereState::Arriving);
    completeTimer = std::make_unique<Timer>(HOLD_TIME_TO_COMPLETE, false);
    timerForTutorial = std::make_unique<Timer>(TIME_TO_SHOW_360_HELPER, false);
    isTutorialComplete = tutorialComplete;

    // Without a gesture there is neither subscription nor arrival, and the call ends in state
    // Arriving.
    if (!transformGesture) return;
    SubscribeGesture();
    ShowSphere(target, tutorialComplete, isRotationExist);
}

void SphereObject::ResetHardMode() {
    // With isGood set, UpdateFillProgress no longer adds offsetDeltaZ to the published angle.
    isGood = true;
    isCanFinish = true;
}

void SphereObject::FinishInAnimation() {
    // Ends the arrival as EndArrival does, but leaves touch input alone and does not raise
    // OnPictureAppear.
    isInitialized = true;
    if (SphereRotationChecker* checker = sphereRotationChecker.Get()) checker->SetIsInitialized(true);
    SetCurrentSphereState(SphereState::Collecting);
}

void SphereObject::EndArrival(bool openInput) {
    // From here on Update takes its main branch, with the timers and the rotation check.
    isInitialized = true;
    if (SphereRotationChecker* checker = sphereRotationChecker.Get()) checker->SetIsInitialized(true);
    SetCurrentSphereState(SphereState::Collecting);
    if (openInput) {
        if (Game* game = Game::Instance()) game->SetActiveTouch(true);
        isCanFinish = true;
    }
    // Raised last, so listeners find the sphere in state Collecting and the input already open if
    // it was asked for.
    OnPictureAppear().Invoke();
}

void SphereObject::ShowSphere(const Engine::Vector3& target, bool isTutorialCompleted, bool isRotationExist) {
    if (!sphereTransform) return;
    Engine::Transform* sphere = sphereTransform.Get();
    const SphereSettings& settings = *CachedSphereSettings();
    // The final size has to be read before the start scale overwrites it below; scaleIn grows the
    // sphere back to this value.
    const float s = sphere->LocalScale().x;

    // Two kinds of arrival: with a given rotation or an unfinished tutorial the sphere starts
    // unturned and a tween turns it to the target. Otherwise it starts at the target less the
    // settings' subtractor, and Update spins it from there.
    if (!isTutorialCompleted || isRotationExist) {
        sphere->SetRotation(Engine::Quaternion::Identity());
        isCanFinish = false;
    } else {
        sphere->SetRotation(Engine::Quaternion::Euler(target - settings.SphereStartRotationSubtractor()));
    }
    sphere->SetLocalScale(Engine::Vector3(1.0f, 1.0f, 1.0f) * settings.SphereStartScaleCoeff());

    // The callbacks run later, so they hold a Ref instead of a bare pointer and do nothing if the
    // sphere is gone by then.
    Engine::Ref<SphereObject> self(this);
    if (isRotationExist) {
        // Input opens when this 0.7 second growth ends, whatever the length of the turn started
        // below, which takes InAnimationTime.
        auto scaleIn = Eased(settings.SphereScaleCurveIn(), std::make_shared<Tween::ScaleTo>(s, 0.7f, Tween::Axes::All));
        auto done = std::make_shared<Tween::InvokeAction<>>([self] {
            SphereObject* sphereObject = self.Get();
            if (!sphereObject) return;
            QKVibrationManager::PlayVibration(VibrationType::ImpactLight);
            sphereObject->EndArrival(true);
        });
        Tween::TransformTargetExtension::RunTween(sphere, std::make_shared<Tween::Sequence>(scaleIn, done));
    } else {
        const float reducer = settings.DurationReducer();
        auto scaleIn = Eased(settings.SphereScaleCurveIn(), std::make_shared<Tween::ScaleTo>(s, settings.InAnimationTime(), Tween::Axes::All));
        auto slowDown = std::make_shared<Tween::InvokeAction<>>([self, reducer, isTutorialCompleted] {
            SphereObject* sphereObject = self.Get();
            if (!sphereObject) return;
            // UpdateSphereAnimationSpeed compares its elapsed time with this length. The stopping
            // flag is set only for a finished tutorial, because otherwise the turn is a tween and
            // there is no spin to slow down.
            sphereObject->sphereStoppingDuration = reducer;
            if (isTutorialCompleted) sphereObject->isSphereStopping = true;
        });
        // Ends the spin on the tween's own clock; UpdateSphereAnimationSpeed clears the same two
        // flags when its sum of frame times passes the length, so whichever comes first stops it.
        auto stopSpin = std::make_shared<Tween::InvokeAction<>>([self] {
            SphereObject* sphereObject = self.Get();
            if (!sphereObject) return;
            sphereObject->isSphereShowing = false;
            sphereObject->isSphereStopping = false;
        });
        auto done = std::make_shared<Tween::InvokeAction<>>([self, isTutorialCompleted] {
            // After a finished tutorial the arrival ends without opening touch input here; the
            // state and OnPictureAppear follow in both cases.
            if (SphereObject* sphereObject = self.Get()) sphereObject->EndArrival(!isTutorialCompleted);
        });
        // The parts run one after another: an InAnimationTime of 1 and a reducer of 0.8 put
        // EndArrival at 1 + 0.8 + 1.2 = 3 seconds.
        Tween::TransformTargetExtension::RunTween(
            sphere, std::make_shared<Tween::Sequence>(scaleIn, slowDown, std::make_shared<Tween::Delay>(reducer), stopSpin,
                                                      std::make_shared<Tween::Delay>(1.2f), done));
    }

    if (isTutorialCompleted && !isRotationExist) {
        // From the next Update on this flag spins the sphere. The return keeps the turning tween
        // below from working against that spin.
        isSphereShowing = true;
        return;
    }
    auto turn = std::make_shared<Tween::RotationTo>(target, settings.InAnimationTime(), Tween::RotationDirection::ShortestArc,
                                                    Engine::Space::Self, Tween::Axes::All);
    Tween::TransformTargetExtension::RunTween(sphere, std::make_shared<Tween::Sequence>(turn));
    isCanFinish = true;
    // The event comes 0.3 seconds after the turn is due to end: at 1.8 seconds for an
    // InAnimationTime of 1.5.
    if (Scheduler* scheduler = Scheduler::Instance())
        scheduler->CallMethodWithDelay(this, [] { ShowTrial360Sprite().Invoke(); }, settings.InAnimationTime() + 0.3f);
}

// ---------------------------------------------------------------------------------------
// Per frame
// ---------------------------------------------------------------------------------------

void SphereObject::Update() {
    const float dt = Engine::Time::DeltaTime();
    if (isInitialized) {
        // Once the back button is pressed, the timers, the rotation check and the play time stand
        // still, and only the fill is still published.
        if (!isComplete && isBackButtonPressed) {
            if (!isPictureCompleted) UpdateFillProgress();
        } else if (!isComplete) {
            if (completeTimer && completeTimer->IsStarted()) completeTimer->Update(dt);
            if (timerForTutorial && timerForTutorial->IsStarted()) timerForTutorial->Update(dt);
            if (finishAvailableTimer && finishAvailableTimer->IsStarted()) finishAvailableTimer->Update(dt);
            if (isCanceled) InertiaStep(dt);
            CheckRotation(dt);
            // The flag is read after CheckRotation, so a change made during the check already
            // counts in this frame.
            if (!isPictureCompleted) UpdateFillProgress();
            // Play time starts with the first rotation, not with the arrival, so waiting before
            // the first move costs nothing.
            if (isSphereRotationBegin) currentPlayTime += dt;
        }
    } else if (!isComplete && !isPictureCompleted) {
        // During the arrival the fill already follows the turning sphere, so listeners do not see
        // a jump when it ends.
        UpdateFillProgress();
    }

    if (isSphereShowing || isSphereStopping) {
        StatisticsManager* statistics = CachedStatisticsManager();
        const bool tutorialDone = statistics && statistics->IsTutorialComplete();
        if (tutorialDone) {
            // The sphere turns with the coefficient of the previous frame; the slow-down then sets
            // the one for the next.
            if (isSphereShowing) RotateSphere(CachedSphereSettings()->SphereRotation());
            if (isSphereStopping) UpdateSphereAnimationSpeed(false);
        }
    }

    // Stands outside the branches above, so this timer also runs during the arrival and after
    // completion.
    if (timerForAnnouncer && timerForAnnouncer->IsStarted()) timerForAnnouncer->Update(dt);
}

void SphereObject::RotateWorld(const Engine::Vector3& axis, float angle) {
    if (Engine::Transform* sphere = sphereTransform.Get()) sphere->Rotate(axis, angle, Engine::Space::World);
}

void SphereObject::RotateSphere(const Engine::Vector3& rotation) {
    // The settings give degrees per second at coefficient 1: 30 with a frame of 0.02 seconds turns
    // the sphere by 0.6 degrees. Note the pairing: x turns about the up axis and y about the right
    // axis.
    const float step = sphereRotationCoeff * Engine::Time::DeltaTime();
    RotateWorld(Engine::Vector3::Up(), rotation.x * step);
    RotateWorld(Engine::Vector3::Right(), rotation.y * step);
    RotateWorld(Engine::Vector3::Forward(), rotation.z * step);
}

void SphereObject::UpdateSphereAnimationSpeed(bool) {
    const SphereSettings& settings = *CachedSphereSettings();
    // Without a slow-down length the spin takes the curve's end value.
    const float reducer = settings.DurationReducer();
    // With a reducer of 0.8 and 0.2 seconds elapsed, t is 0.25. The time is added only after the
    // curve is read, so the first frame takes the curve's start value.
    const float t = reducer > 0.0f ? currentSphereStoppingTime / reducer : 1.0f;
    sphereRotationCoeff = settings.SpeedReduceCurve().Evaluate(t);
    currentSphereStoppingTime += Engine::Time::DeltaTime();
    if (currentSphereStoppingTime > sphereStoppingDuration) {
        isSphereStopping = false;
        isSphereShowing = false;
        // Reset so that the next slow-down begins at the start of the curve again.
        currentSphereStoppingTime = 0.0f;
    }
}

// ---------------------------------------------------------------------------------------
// Fill
// ---------------------------------------------------------------------------------------

float SphereObject::GetAxisFill(float angle) {
    // Reduces the angle to its remainder by half a turn, since the fill repeats every 180 degrees:
    // 1 at 0 and 180, 0 at 90. An angle of 200 leaves 20 and gives 70 / 90, about 0.78; 315 leaves
    // 135 and gives 0.5. Negative angles keep their sign and come out at 1 or less thanks to the
    // clamp.
    const float r = angle - 180.0f * std::trunc(angle / 180.0f);
    const float fill = r < 90.0f ? (90.0f - r) / 90.0f : (r - 90.0f) / 90.0f;
    return Engine::Mathf::Clamp01(fill);
}

void SphereObject::UpdateFillProgress() {
    if (!sphereTransform) return;
    const Engine::Vector3 e = sphereTransform->EulerAngles();
    currentProgress = Engine::Vector3(GetAxisFill(e.x), GetAxisFill(e.y), GetAxisFill(e.z));
    float value = e.z;
    // The offset counts only while isGood is false; the per-axis fills above are computed without
    // it.
    if (!isGood) value += offsetDeltaZ;
    // Moves a share of the way from last frame's value: from 100 towards 120 with a factor of 0.25
    // gives 105. A factor of 1 takes the new angle at once, 0 holds the old one.
    value = lastFrameZ + (value - lastFrameZ) * Engine::Mathf::Clamp01(timeFactor);
    z = value;
    OnProgressChanged().Invoke(z, currentProgress);
    lastFrameZ = z;
}

// ---------------------------------------------------------------------------------------
// Enable and disable
// ---------------------------------------------------------------------------------------

void SphereObject::OnEnable() {
    // Only the static events are bound to enabling; the gesture is subscribed by Initialize.
    ResultCloseButtonPressed().Add(Engine::Delegate<void()>(this, &SphereObject::OnCloseButtonPressed));
    ResultScreenDriveOff().Add(Engine::Delegate<void(float, float)>(this, &SphereObject::OnDriveOff));
    ResultScreenDriveIn().Add(Engine::Delegate<void(float, float)>(this, &SphereObject::OnDriveIn));
}

void SphereObject::OnDisable() {
    // The static events do not belong to this sphere, so each Add in OnEnable needs its matching
    // Remove here, or they would go on calling a disabled object.
    ResultCloseButtonPressed().Remove(Engine::Delegate<void()>(this, &SphereObject::OnCloseButtonPressed));
    ResultScreenDriveOff().Remove(Engine::Delegate<void(float, float)>(this, &SphereObject::OnDriveOff));
    ResultScreenDriveIn().Remove(Engine::Delegate<void(float, float)>(this, &SphereObject::OnDriveIn));
    UnsubscribeGesture();
}

void SphereObject::SubscribeGesture() {
    Engine::TransformGesture* gesture = transformGesture.Get();
    // The flag keeps a repeated Initialize from adding the handlers twice, which would apply each
    // gesture step double.
    if (!gesture || gestureSubscribed) return;
    gesture->TransformStarted.Add(Engine::Delegate<void(Engine::Gesture*)>(this, &SphereObject::TransformGesture_TransformStarted));
    gesture->Transformed.Add(Engine::Delegate<void(Engine::Gesture*)>(this, &SphereObject::TransformGesture_Transformed));
    gesture->TransformCompleted.Add(Engine::Delegate<void(Engine::Gesture*)>(this, &SphereObject::TransformGesture_TransformCompleted));
    gestureSubscribed = true;
}

void SphereObject::UnsubscribeGesture() {
    Engine::TransformGesture* gesture = transformGesture.Get();
    // Cleared even when the gesture is already gone, so that SubscribeGesture can attach to a new
    // one later.
    gestureSubscribed = false;
    if (!gesture) return;
    gesture->TransformStarted.Remove(Engine::Delegate<void(Engine::Gesture*)>(this, &SphereObject::TransformGesture_TransformStarted));
    gesture->Transformed.Remove(Engine::Delegate<void(Engine::Gesture*)>(this, &SphereObject::TransformGesture_Transformed));
    gesture->TransformCompleted.Remove(Engine::Delegate<void(Engine::Gesture*)>(this, &SphereObject::TransformGesture_TransformCompleted));
}
