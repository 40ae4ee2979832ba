/*
 * Replays a bounce, a glare or both on a timer driven by Update. Awake attaches a puzzle through
 * the registered callbacks when the type needs one, so SetPreviewGlare has to be called before
 * such objects wake. Glare later looks up the wave callback again and skips quietly if it or the
 * puzzle is gone.
 */
#include "animation/animated/ObjectBouncer.h"

#include <utility>

#include "animation/actions/ScaleActions.h"
#include "animation/eases/EaseCurve.h"
#include "animation/targets/TransformTargetExtension.h"
#include "engine/core/Log.h"
#include "engine/runtime/ServiceState.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"

namespace {

constexpr float BOUNCE_DURATION = 0.4f;
constexpr float EFFECT_TAIL = 0.1f;

// The glare the current runtime's game registered.
struct GlareSlot {
    ObjectBouncer::PreviewGlare glare;
};

ObjectBouncer::PreviewGlare& Glares() { return Engine::ServiceState<GlareSlot>().glare; }

} // namespace

void ObjectBouncer::SetPreviewGlare(PreviewGlare glare) { Glares() = std::move(glare); }

void ObjectBouncer::Awake() {
    if (type == Type::Bounce) return;
    const PreviewGlare& glare = Glares();
    if (!glare.attach) {
        Engine::Debug::LogError("ObjectBouncer: no preview glare is registered", this);
        return;
    }
    _puzzle = glare.attach(*GetGameObject());
}

void ObjectBouncer::Update() {
    // The test comes before this frame's time is added. With period 2 and frames of 0.5 s, a sum
    // of exactly 2.0 does not fire; the next frame sees 2.5, fires and restarts the count at 0.5.
    if (_time > period) {
        StartCoroutine(Effect(type));
        _time = 0.0f;
    }
    _time += Engine::Time::DeltaTime();
}

Engine::Routine ObjectBouncer::Effect(Type effect) {
    switch (effect) {
    case Type::Bounce: Bounce(); break;
    case Type::Glare: Glare(); break;
    case Type::BounceAndGlare:
        Glare();
        Bounce();
        break;
    }
    // Nothing waits on the routine; the tail only keeps it alive a little longer.
    co_await Engine::WaitForSeconds(EFFECT_TAIL);
}

void ObjectBouncer::Bounce() {
    // The curve's value scales this change of 1, so a value of 0.2 adds 0.2 to the scale.
    auto grow = std::make_shared<Tween::ScaleBy>(1.0f, BOUNCE_DURATION, Tween::Axes::All);
    Tween::TransformTargetExtension::RunTween(GetTransform(), std::make_shared<Tween::EaseCurve>(animationCurve, grow),
                                              Tween::TimeMode::Default);
}

void ObjectBouncer::Glare() {
    Engine::MonoBehaviour* puzzle = _puzzle.Get();
    if (puzzle && Glares().wave) Glares().wave(*puzzle);
}
