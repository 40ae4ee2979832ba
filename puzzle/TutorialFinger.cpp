/*
 * Runs a looping swipe animation out of tweens and two countdowns. StartTutorial works out the two
 * ends of the path and StartSwipe queues the timed steps; the end of the move calls HandleAction,
 * whose fade-out ends in HandleAction1, which starts the pause. Update counts the pause down and
 * calls StartTutorial again with the stored currentType, which closes the loop. Moves run as
 * tweens on the root's transform and fades as tweens on the sprites, so a full stop has to end
 * both kinds.
 */
#include "puzzle/TutorialFinger.h"

#include <memory>
#include <utility>

#include "animation/actions/ColorActions.h"
#include "animation/actions/PositionActions.h"
#include "animation/eases/EaseCurve.h"
#include "animation/targets/BaseSpriteTargetExtension.h"
#include "animation/targets/TransformTargetExtension.h"
#include "animation/tweens/Delay.h"
#include "animation/tweens/Invoke.h"
#include "animation/tweens/Sequence.h"
#include "common/helpers/CustomDebug.h"
#include "engine/render/Material.h"
#include "engine/runtime/ServiceState.h"
#include "engine/scene/Template.h"
#include "engine/time/Time.h"
#include "ui/WidgetSprites.h"

namespace {

using Engine::Vector3;

// The finger template's editor values.
constexpr float TEMPLATE_SWIPE_DISTANCE = 400.0f;
constexpr float TEMPLATE_SWIPE_DURATION = 0.8f;
constexpr float TEMPLATE_DELAY_BEFORE_SWIPE = 0.6f;
// A guide must be seen: the finger and its trail draw over the sphere's pieces, whatever their
// depth, and after every sprite and label of the match world (the trail under the finger).
constexpr const char* ON_TOP_SHADER = "Sprites/OnTop";
constexpr int FINGER_SORTING_ORDER = 60;
constexpr int TRAIL_SORTING_ORDER = 59;

// The material of the finger's sprite and trail, made once per run.
struct FingerMaterialState {
    Engine::Ref<Engine::Material> material;
};

Engine::Material* OnTopMaterial() {
    FingerMaterialState& state = Engine::ServiceState<FingerMaterialState>();
    // Created on first use and kept in the service state, so the sprite and the trail of every
    // finger share one material.
    if (!state.material) state.material.Reset(Engine::Material::Create(ON_TOP_SHADER));
    return state.material.Get();
}

// The root carries the component and is what the swipe moves; picture and trail are children that
// follow it. fingerObject is only the picture, so hiding the finger leaves the root, whose Update
// counts the pauses, switched on.
void BuildFinger(Engine::GameObject& root) {
    auto* finger = root.AddComponent<TutorialFinger>();
    Engine::GameObject* picture = Engine::GameObject::Create("Finger");
    picture->GetTransform()->SetParent(root.GetTransform(), false);
    // The picture's tip sits on the swipe's path: the finger hangs below and right of it.
    picture->GetTransform()->SetLocalPosition(Vector3(40.0f, -70.0f, -1.0f));
    auto* sprite = picture->AddComponent<Engine::SpriteRenderer>();
    sprite->SetSprite(Ui::WidgetSprite("finger"));
    // Slightly see-through over the sphere; the fades come back to this opacity.
    sprite->SetColor(Engine::Color(1.0f, 1.0f, 1.0f, 0.9f));
    sprite->SetSharedMaterial(OnTopMaterial());
    sprite->SetSortingOrder(FINGER_SORTING_ORDER);
    Engine::GameObject* trailObject = Engine::GameObject::Create("Trail");
    trailObject->GetTransform()->SetParent(root.GetTransform(), false);
    auto* trail = trailObject->AddComponent<Engine::TrailRenderer>();
    trail->SetTime(0.35f);
    trail->SetStartWidth(36.0f);
    trail->SetEndWidth(0.0f);
    trail->SetStartColor(Engine::Color(1.0f, 1.0f, 1.0f, 0.6f));
    trail->SetEndColor(Engine::Color(1.0f, 1.0f, 1.0f, 0.0f));
    trail->SetSharedMaterial(OnTopMaterial());
    trail->SetSortingOrder(TRAIL_SORTING_ORDER);
    finger->swipeDistance = TEMPLATE_SWIPE_DISTANCE;
    finger->swipeDuration = TEMPLATE_SWIPE_DURATION;
    finger->delayBeforeSwipe = TEMPLATE_DELAY_BEFORE_SWIPE;
    finger->swipeCurve = Engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    finger->fingerObject = picture;
    finger->fingerSprites = {sprite};
    finger->trailRenderer = trail;
}

} // namespace

void TutorialFinger::RegisterTemplate() { Engine::Template::Register(TEMPLATE, BuildFinger); }

TutorialFinger* TutorialFinger::Create(Engine::Transform* parent) {
    const Engine::Template* source = Engine::Template::Find(TEMPLATE);
    if (!source) {
        CustomDebug::LogError(std::string("TutorialFinger: no template ") + TEMPLATE);
        return nullptr;
    }
    Engine::GameObject* object = Engine::GameObject::Instantiate(source, parent, false);
    return object ? object->GetComponent<TutorialFinger>() : nullptr;
}

void TutorialFinger::Awake() {
    startSpritesAlphas.clear();
    // Keeps one entry per sprite, with 0 for a missing one, so that index i means the same sprite
    // in both lists. StartSwipe needs these values because the fade-outs overwrite the sprites'
    // own alpha.
    for (const auto& sprite : fingerSprites) startSpritesAlphas.push_back(sprite ? sprite->GetColor().a : 0.0f);
}

void TutorialFinger::SetCenterPosition(const Vector3& position) {
    GetTransform()->SetPosition(position);
    // StartTutorial reads this when it works out a path, so a swipe already under way keeps its
    // old target.
    centerPosition = position;
    if (fingerObject) fingerObject->SetActive(false);
}

void TutorialFinger::StartTutorial(TutorialType type) {
    currentType = type;
    // Drops a pending pause, which would otherwise start a second swipe from Update in the middle
    // of this one.
    isDelay = false;
    Tween::TransformTargetExtension::StopAllTweens(GetTransform());
    const float h = swipeDistance * 0.5f;
    const Vector3 c = centerPosition;
    const Vector3 right(1, 0, 0), up(0, 1, 0), down(0, -1, 0);
    const Vector3 d = diagonalDirection;
    Vector3 start, target;
    switch (type) {
    case TutorialType::LeftToRight:
        // With the template's distance of 400, h is 200: around centre x 0 the swipe runs from
        // -200 to 200, or from 200 to -200 when the direction is not positive.
        start = _isPositiveDirection ? c - right * h : c + right * h;
        target = _isPositiveDirection ? c + right * h : c - right * h;
        break;
    case TutorialType::DownToUp:
        start = c + down * h;
        target = c + up * h;
        break;
    case TutorialType::UpToDown:
        start = c + up * h;
        target = c + down * h;
        break;
    case TutorialType::RightToLeft:
        start = c + right * h;
        target = c - right * h;
        break;
    case TutorialType::Diagonal:
        // The direction is used as it is, without normalizing. The default (0.75, 0.63) with h 200
        // runs from (-150, -126) to (150, 126) around a centre at the origin, about 392 long
        // instead of 400.
        start = _isPositiveDirection ? c - d * h : c + d * h;
        target = _isPositiveDirection ? c + d * h : c - d * h;
        break;
    default:
        // The type is already stored and the old move stopped, but the finger stays where it is
        // and no new swipe begins.
        return;
    }
    GetTransform()->SetPosition(start);
    StartSwipe(target);
}

void TutorialFinger::StartSwipe(const Vector3& target) {
    if (fingerObject) fingerObject->SetActive(true);
    // The trail stays off until the sequence below turns it on, when the finger is already waiting
    // at the start of the path.
    SetTrailActive(false);
    for (std::size_t i = 0; i < fingerSprites.size(); ++i) {
        Engine::SpriteRenderer* sprite = fingerSprites[i].Get();
        if (!sprite) continue;
        Engine::Color color = sprite->GetColor();
        // Fades to the alpha stored in Awake, as the current one may be 0 from the last fade-out.
        // A sprite added to the list after Awake has no entry and becomes fully opaque.
        color.a = i < startSpritesAlphas.size() ? startSpritesAlphas[i] : 1.0f;
        Tween::BaseSpriteTargetExtension::RunTween(sprite, std::make_shared<Tween::ColorTo>(color, FADE_DURATION));
    }
    // The queued steps run later, so each tests this reference first and does nothing when it
    // finds no finger.
    Engine::Ref<TutorialFinger> self(this);
    auto trailOn = std::make_shared<Tween::InvokeAction<>>([self] {
        if (self) self->SetTrailActive(true);
    });
    // The curve is copied, so changing swipeCurve affects the next swipe and not the running one.
    auto move = std::make_shared<Tween::EaseCurve>(
        std::make_shared<Engine::AnimationCurve>(swipeCurve),
        std::make_shared<Tween::PositionTo>(target, swipeDuration, Engine::Space::World, Tween::Axes::All));
    auto moved = std::make_shared<Tween::InvokeAction<>>([self] {
        if (self) self->HandleAction();
    });
    auto trailOff = std::make_shared<Tween::InvokeAction<>>([self] {
        if (self) self->SetTrailActive(false);
    });
    // With the template's values the trail comes on at 0.4 s, the move runs from 0.6 s to 1.4 s,
    // and the trail goes off at 1.6 s. The fade-out starts at 1.4 s and ends at 1.9 s; after the
    // pause of 0.6 s the next swipe begins at about 2.5 s.
    Tween::TransformTargetExtension::RunTween(
        GetTransform(), std::make_shared<Tween::Sequence>(std::make_shared<Tween::Delay>(DELAY_BEFORE_TRAIL), trailOn,
                                                          std::make_shared<Tween::Delay>(DELAY_BEFORE_MOVE), move, moved,
                                                          std::make_shared<Tween::Delay>(DELAY_BEFORE_TRAIL_OFF), trailOff));
}

void TutorialFinger::HandleAction() { FadeSprites(0.0f, true); }

// Called once for each faded sprite. The fades are equally long, so a further call merely sets the
// same countdown to its full length again.
void TutorialFinger::HandleAction1() {
    isDelay = true;
    currentDelayTime = delayBeforeSwipe;
    if (fingerObject) fingerObject->SetActive(false);
}

void TutorialFinger::StopTutorial(bool isNeedDestory) {
    isShowDelay = false;
    // Done by hand because stopping the tweens below also cancels the sequence's own step that
    // turns the trail off.
    SetTrailActive(false);
    Tween::TransformTargetExtension::StopAllTweens(GetTransform());
    isDelay = false;
    // A fade-out still running from the last move would start the pause, and with it the next
    // swipe, when it ends: the stop ends those fades too before fading the finger out.
    for (const auto& sprite : fingerSprites)
        if (sprite) Tween::BaseSpriteTargetExtension::StopAllTweens(sprite.Get());
    FadeSprites(0.0f, false);
    if (isNeedDestory) Engine::Object::Destroy(GetGameObject());
}

// Only arms the countdown; Update starts the swipe. A second call before it runs out begins the
// wait anew.
void TutorialFinger::ResumeTutorial() {
    isShowDelay = true;
    currentShowDelay = delayBeforeShow;
}

void TutorialFinger::Update() {
    const float dt = Engine::Time::DeltaTime();
    if (isDelay) {
        currentDelayTime -= dt;
        if (currentDelayTime <= 0.0f) {
            isDelay = false;
            StartTutorial(currentType);
        }
    }
    if (isShowDelay) {
        currentShowDelay -= dt;
        if (currentShowDelay <= 0.0f) {
            isShowDelay = false;
            StartTutorial(currentType);
        }
    }
}

void TutorialFinger::FadeSprites(float opacity, bool callHandleAction1) {
    Engine::Ref<TutorialFinger> self(this);
    // The pause is started by the fades alone: if the list holds no live sprite, HandleAction1 is
    // not called and the loop ends after the current swipe.
    for (const auto& sprite : fingerSprites) {
        if (!sprite) continue;
        Engine::Color color = sprite->GetColor();
        color.a = opacity;
        auto fade = std::make_shared<Tween::ColorTo>(color, FADE_DURATION);
        if (callHandleAction1) {
            auto pause = std::make_shared<Tween::InvokeAction<>>([self] {
                if (self) self->HandleAction1();
            });
            Tween::BaseSpriteTargetExtension::RunTween(sprite.Get(), std::make_shared<Tween::Sequence>(fade, pause));
        } else {
            Tween::BaseSpriteTargetExtension::RunTween(sprite.Get(), std::make_shared<Tween::Sequence>(fade));
        }
    }
}

void TutorialFinger::SetTrailActive(bool active) {
    if (Engine::TrailRenderer* trail = trailRenderer.Get()) trail->GetGameObject()->SetActive(active);
}
