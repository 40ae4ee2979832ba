/*
 * Turns a popup motion into one sequence of eased moves and scales that run one after another,
 * closed by a callback, a waiting indicator or the destruction of the object. The helpers at the
 * top build the steps and Run starts them; the public methods set any starting placement and take
 * targets and times from the manager's tuning fields. Those fields and the layout size are read
 * while the sequence is built, so changing them later leaves a running motion as it was. Nothing
 * here waits for a motion to finish, so work that must follow it belongs in onCompleted.
 */
#include "ui/PopupManager.h"

#include <memory>
#include <string>
#include <utility>

#include "animation/actions/PositionActions.h"
#include "animation/actions/ScaleActions.h"
#include "animation/eases/EaseCurve.h"
#include "animation/targets/TransformTargetExtension.h"
#include "animation/tweens/Delay.h"
#include "animation/tweens/DestroyObject.h"
#include "animation/tweens/Invoke.h"
#include "animation/tweens/Sequence.h"
#include "common/helpers/CustomDebug.h"
#include "engine/math/Color.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "ui/Background.h"
#include "ui/ButtonWaiter.h"

namespace {

// The layout size of the 1080 by 1920 reference, for a scene without a background.
constexpr float REFERENCE_WIDTH = 1080.0f;
constexpr float REFERENCE_HEIGHT = 1920.0f;
// How long a message of ShowAndHidePopupMessage stays at its place.
constexpr float POPUP_MESSAGE_STAY = 1.5f;
// Where the waiting indicator sits under a message.
const Engine::Vector3 WAITER_POSITION(0.0f, -30.0f, 0.0f);
// The depth of a message shown by ShowPopupMessage: in front of the canvas.
constexpr float POPUP_MESSAGE_Z = -1000.0f;
// How far above its final place a message shown without restore starts to settle.
constexpr float POPUP_MESSAGE_SETTLE = 70.0f;

const Engine::Vector3 ORIGIN(0.0f, 0.0f, 0.0f);
const Engine::Vector3 UNIT(1.0f, 1.0f, 1.0f);

float LayoutWidth() {
    const Background* background = Background::Instance();
    return background ? background->Width() : REFERENCE_WIDTH;
}

float LayoutHeight() {
    const Background* background = Background::Instance();
    return background ? background->Height() : REFERENCE_HEIGHT;
}

using Step = std::shared_ptr<Tween::TweenFiniteTime>;

// The step owns a copy of the curve, because it outlives this call and must not point into the
// manager's fields.
Step Eased(const Engine::AnimationCurve& curve, std::shared_ptr<Tween::TweenInterval> tween) {
    return std::make_shared<Tween::EaseCurve>(std::make_shared<Engine::AnimationCurve>(curve), std::move(tween));
}

Step Move(const Engine::AnimationCurve& curve, const Engine::Vector3& to, float time) {
    return Eased(curve, std::make_shared<Tween::PositionTo>(to, time, Engine::Space::Self, Tween::Axes::All));
}

Step Scale(const Engine::AnimationCurve& curve, const Engine::Vector3& to, float time) {
    return Eased(curve, std::make_shared<Tween::ScaleTo>(to, time, Tween::Axes::All));
}

// An empty onCompleted still gives a valid step; without the check, calling an empty std::function
// would throw std::bad_function_call.
Step Call(std::function<void()> onCompleted) {
    return std::make_shared<Tween::InvokeAction<>>([onCompleted = std::move(onCompleted)] {
        if (onCompleted) onCompleted();
    });
}

// Looks the object up while the sequence is being built, so the message must not be null here; the
// callers return earlier in that case.
Step DestroyAtEnd(Engine::Transform* message) { return std::make_shared<Tween::DestroyObject>(message->GetGameObject()); }

// The order of the arguments is the order in which the steps play.
template <class... Steps>
void Run(Engine::Transform* target, Steps... steps) {
    Tween::TransformTargetExtension::RunTween(target, std::make_shared<Tween::Sequence>(std::move(steps)...));
}

} // namespace

// Show drops onCompleted when the frame is null. Testing for that here first keeps a caller that
// continues in its callback from stalling; the callback then runs before ShowFrame returns.
void PopupManager::ShowFrame(Engine::RectTransform* frame, std::function<void()> onCompleted) {
    PopupManager* popups = Instance();
    if (!popups || !frame) {
        if (onCompleted) onCompleted();
        return;
    }
    popups->Show(frame, std::move(onCompleted));
}

void PopupManager::HideFrame(Engine::RectTransform* frame, std::function<void()> onCompleted) {
    PopupManager* popups = Instance();
    if (!popups || !frame) {
        if (onCompleted) onCompleted();
        return;
    }
    popups->Hide(frame, std::move(onCompleted));
}

// With the default times and a width of 1080 the frame goes from x -1080 to 40 in 0.25 s,
// stretches in 0.08 s, returns to 0 in 0.1 s and springs to scale 1 in 0.15 s, so onCompleted
// comes after 0.58 s.
void PopupManager::Show(Engine::RectTransform* frame, std::function<void()> onCompleted) {
    if (!frame) return;
    frame->SetLocalScale(showScalingSettingsStart);
    frame->SetAnchoredPosition(Engine::Vector2(-LayoutWidth(), 0.0f));
    Run(frame, Move(showAndHideVerticallyCurve, showMovingSettingsToRight, showMovingTimeToRight),
        Scale(showAndHideVerticallyCurve, showScalingSettingsToRight, showScalingTimeToRight),
        Move(showAndHideVerticallyCurve, Engine::Vector3(0.0f, 0.0f, -30.0f), showMovingTimeToCenter),
        Scale(showScalingCurveCenter, UNIT, showScalingTimeToCenter), Call(std::move(onCompleted)));
}

// The frame ends off screen, still active and still at hideScalingSettings; putting it away is
// left to onCompleted. Show sets scale and position afresh, so the same frame can be shown again.
void PopupManager::Hide(Engine::RectTransform* frame, std::function<void()> onCompleted) {
    if (!frame) return;
    Run(frame, Scale(showAndHideCurve, hideScalingSettings, hideScalingTime),
        Move(showAndHideCurve, Engine::Vector3(LayoutWidth(), 0.0f, 0.0f), hideMovingTime), Call(std::move(onCompleted)));
}

void PopupManager::ShowVertically(Engine::RectTransform* frame, Engine::RectTransform* resultPositionTransform,
                                  std::function<void()> onCompleted) {
    if (!frame) return;
    // Parent first: the local position set next is measured from the new parent.
    frame->SetParent(resultPositionTransform, true);
    frame->SetLocalPosition(Engine::Vector3(0.0f, topPositionOffset, 0.0f));
    // The second move goes to the point already reached, so it only holds the frame still: 0.35 s
    // of drop and 0.1 s of rest before onCompleted.
    Run(frame, Move(showAndHideVerticallyCurve, ORIGIN, showMovingTimePopupMessage),
        Move(showAndHideVerticallyCurve, ORIGIN, showMovingTimeToCenter), Call(std::move(onCompleted)));
}

// The two scale steps start only after the 0.3 s rise is over, so onCompleted comes after 0.5 s
// with the default times. Ending at scale 1 leaves the frame unsquashed for its next use.
void PopupManager::HideVertically(Engine::RectTransform* frame, std::function<void()> onCompleted) {
    if (!frame) return;
    Run(frame, Move(showAndHideVerticallyCurve, Engine::Vector3(0.0f, LayoutHeight(), 0.0f), hideMovingTimePopupMessage),
        Scale(showAndHideVerticallyCurve, hideVerticallyPopupMessageUp, hideScalingTime),
        Scale(showAndHideVerticallyCurve, UNIT, hideScalingTime), Call(std::move(onCompleted)));
}

void PopupManager::ShowAndHidePopupMessage(Engine::Transform* message) {
    if (!message) return;
    message->SetLocalScale(showScalingSettingsPopupMessageStart);
    // The start is a world position, (540, -1920, 0) on the reference layout, while the moves that
    // follow aim at local positions.
    message->SetPosition(Engine::Vector3(LayoutWidth() * 0.5f, -LayoutHeight(), 0.0f));
    // With the default times the arrival takes 0.68 s, the stay 1.5 s and the squeeze 0.45 s, so
    // the object goes after 2.63 s. ORIGIN as a scale target means zero size.
    Run(message, Move(showAndHideCurve, showMovingSettingsPopupMessageToUp, showMovingTimePopupMessage),
        Scale(showAndHideCurve, showScalingSettingsPopupMessageToUp, showScalingTimeToRight),
        Move(showAndHideCurve, ORIGIN, showMovingTimeToCenter), Scale(showScalingCurveCenter, UNIT, showScalingTimeToCenter),
        std::make_shared<Tween::Delay>(POPUP_MESSAGE_STAY), Scale(showAndHideCurve, hidePopupMessageUp, showScalingTimeToCenter),
        Scale(showAndHideCurve, ORIGIN, hideMovingTimePopupMessage), DestroyAtEnd(message));
}

// Sets no starting scale or position, unlike ShowAndHidePopupMessage: the message sets off from
// wherever the caller put it.
void PopupManager::ShowPopupMessage(Engine::Transform* message, bool isRestore) {
    if (!message) return;
    // The callback runs about 0.68 s later, so it holds a Ref that it can test instead of a bare
    // pointer.
    Engine::Ref<Engine::Transform> target(message);
    auto addWaiter = Call([this, target] {
        if (target) AddWaiter(target.Get());
    });
    if (isRestore) {
        Run(message, Move(showAndHideCurve, showMovingSettingsPopupMessageToUp, showMovingTimePopupMessage),
            Scale(showAndHideCurve, showScalingSettingsPopupMessageToUp, showScalingTimeToRight),
            Move(showAndHideCurve, Engine::Vector3(0.0f, 0.0f, POPUP_MESSAGE_Z), showMovingTimeToCenter),
            Scale(showScalingCurveCenter, UNIT, showScalingTimeToCenter), std::move(addWaiter));
        return;
    }
    // For a height of 1920 the place is -480: the message climbs to -410 first, then drops the
    // last 70 units.
    const float place = -0.25f * LayoutHeight();
    Run(message, Move(showAndHideCurve, Engine::Vector3(0.0f, place + POPUP_MESSAGE_SETTLE, POPUP_MESSAGE_Z), showMovingTimePopupMessage),
        Scale(showAndHideCurve, showScalingSettingsPopupMessageToUp, showScalingTimeToRight),
        Move(showAndHideCurve, Engine::Vector3(0.0f, place, POPUP_MESSAGE_Z), showMovingTimeToCenter),
        Scale(showScalingCurveCenter, UNIT, showScalingTimeToCenter), std::move(addWaiter));
}

void PopupManager::HidePopupMessage(Engine::Transform* message) {
    if (!message) return;
    // Swells to 1.1 for 0.15 s before shrinking to zero in 0.3 s; destruction comes last so that
    // the shrinking is seen.
    Run(message, Scale(showAndHideCurve, hidePopupMessageUp, showScalingTimeToCenter),
        Scale(showAndHideCurve, ORIGIN, hideMovingTimePopupMessage), DestroyAtEnd(message));
}

ButtonWaiter* PopupManager::CreateWaiter() {
    const Engine::Template* source = Engine::Template::Find(WAITER_TEMPLATE);
    Engine::GameObject* object = source ? Engine::GameObject::Instantiate(source) : nullptr;
    ButtonWaiter* waiter = object ? object->GetComponent<ButtonWaiter>() : nullptr;
    // One test covers a missing template, a failed instantiation and an object without the
    // component. In the last case the object already exists and has to be destroyed, or it would
    // stay in the scene unused.
    if (!waiter) {
        CustomDebug::LogError(std::string("PopupManager: no waiter template ") + WAITER_TEMPLATE);
        if (object) Engine::Object::Destroy(object);
    }
    return waiter;
}

void PopupManager::AddWaiter(Engine::Transform* message) {
    ButtonWaiter* waiter = CreateWaiter();
    if (!waiter) return;
    waiter->SetColor(Engine::Color(1.0f, 1.0f, 1.0f, 1.0f));
    Engine::Transform* own = waiter->GetTransform();
    own->SetParent(message, true);
    own->SetLocalPosition(WAITER_POSITION);
    // Switched on last, once coloured and placed. The object's active flag and the component's
    // enabled flag are separate, so both are set.
    waiter->GetGameObject()->SetActive(true);
    waiter->SetEnabled(true);
}
