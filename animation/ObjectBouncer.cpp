/*
 * Repeats an effect each time the accumulated scaled time passes the period. Awake prepares the
 * puzzle that the glare needs, Update keeps the time and starts Effect, and Effect triggers a
 * scale tween, a wave on the puzzle, or both.
 */
#include "animation/ObjectBouncer.h"

#include "animation/EaseCurve.h"
#include "animation/ScaleActions.h"
#include "animation/TransformTargetExtension.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "puzzle/Puzzle.h"
#include "screens/Gallery.h"

namespace {

constexpr float BOUNCE_DURATION = 0.4f;
constexpr float EFFECT_TAIL = 0.1f;

} // namespace

void ObjectBouncer::Awake() {
    // A plain bounce needs no puzzle, so _puzzle stays empty and Glare does nothing.
    if (type == Type::Bounce) return;
    Puzzle* puzzle = GetGameObject()->AddComponent<Puzzle>();
    _puzzle = puzzle;
    puzzle->Postprocess(Gallery::PUZZLE_PREVIEW_SIZE, nullptr, true);
    puzzle->Fill(false);
}

void ObjectBouncer::Update() {
    // Tested before the frame's time is added: counting from 0 with period 2 and frames of 0.5,
    // the sixth update fires, and the excess 0.5 is dropped.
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
    auto grow = std::make_shared<Tween::ScaleBy>(1.0f, BOUNCE_DURATION, Tween::Axes::All);
    Tween::TransformTargetExtension::RunTween(GetTransform(), std::make_shared<Tween::EaseCurve>(animationCurve, grow),
                                              Tween::TimeMode::Default);
}

void ObjectBouncer::Glare() {
    if (Puzzle* puzzle = _puzzle.Get()) puzzle->InvokeWave(0, {});
}
