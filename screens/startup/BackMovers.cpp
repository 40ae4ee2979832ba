/*
 * Moves a set of background elements through three phases: a glide in from outside, an endless
 * drift around their home positions, and a final flight outwards. Update blends from _started to
 * _target while _progress runs up to MoveTime, and picks the next targets when that time is over.
 * The base class does the motion and the colour through ElementTransform and ElementColor, which
 * BackSprites and BackMeshes supply for their own lists.
 */
#include "screens/startup/BackMovers.h"

#include "animation/eases/EaseEquations.h"
#include "common/helpers/Help.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

namespace {

constexpr float FLY_IN_TIME = 1.5f;
constexpr float FLY_AWAY_TIME = 2.5f;

} // namespace

void BackMover::Start() {
    TweenTarget::Start();
    Initialize();
}

// Runs once, from Start or from an earlier FlyAway. The configured MoveTime is put aside in
// _moveTime while the fly-in uses its own time.
void BackMover::Initialize() {
    if (_initialized) return;
    _initialized = true;
    _progress = 0.0f;
    _moveTime = MoveTime;
    MoveTime = FLY_IN_TIME;
    const std::size_t count = ElementCount();
    _source.assign(count, Engine::Vector3());
    _started.assign(count, Engine::Vector3());
    _target.assign(count, Engine::Vector3());
    for (std::size_t i = 0; i < count; ++i) {
        if (const Engine::Transform* element = ElementTransform(i)) _source[i] = element->LocalPosition();
        // Later elements start further out: element 2 with its home at (100, 40) starts at 1.6
        // times that, (160, 64).
        _started[i] = _source[i] * (1.5f + 0.05f * static_cast<float>(i));
        _target[i] = _source[i];
    }
}

void BackMover::Update() {
    if (!_initialized) return;
    if (_progress > MoveTime) {
        // After FlyAway no new target is chosen, so the elements stay where the flight ended.
        if (_last) return;
        _progress = 0.0f;
        MoveTime = _moveTime;
        for (std::size_t i = 0; i < _source.size(); ++i) {
            _started[i] = _target[i];
            const int dx = Help::Random().Next(-MoveSize, MoveSize);
            const int dy = Help::Random().Next(-MoveSize, MoveSize);
            // The offset is taken from the home position, not from the last target, so the drift
            // cannot wander away.
            _target[i] = _source[i] + Engine::Vector3(static_cast<float>(dx), static_cast<float>(dy), 0.0f);
        }
    } else {
        // A move time of zero or less goes straight to the target instead of reaching the easing.
        const float eased = MoveTime > 0.0f ? Ease::Cubic::EaseInOut(_progress, 0.0f, 1.0f, MoveTime) : 1.0f;
        for (std::size_t i = 0; i < _source.size(); ++i)
            if (Engine::Transform* element = ElementTransform(i))
                element->SetLocalPosition(Engine::Vector3::LerpUnclamped(_started[i], _target[i], eased));
    }
    _progress += Engine::Time::DeltaTime();
}

void BackMover::FlyAway() {
    // Fills the lists if Start has not run yet; a later Start then leaves this flight untouched.
    Initialize();
    _last = true;
    _progress = 0.0f;
    MoveTime = FLY_AWAY_TIME;
    for (std::size_t i = 0; i < _source.size(); ++i) {
        // The flight starts from where the element is now, so leaving in the middle of a drift
        // causes no jump.
        if (const Engine::Transform* element = ElementTransform(i)) _started[i] = element->LocalPosition();
        _target[i] = _source[i] * (5.0f + 0.3f * static_cast<float>(i));
    }
}

Engine::Color BackMover::Color() const {
    if (ElementCount() == 0) return Engine::Color(1.0f, 1.0f, 1.0f, 1.0f);
    return ElementColor(0);
}

// Takes over only the alpha, so a fade of the whole set leaves the elements their own colours.
void BackMover::SetColor(const Engine::Color& value) {
    for (std::size_t i = 0; i < ElementCount(); ++i) {
        Engine::Color own = ElementColor(i);
        own.a = value.a;
        SetElementColor(i, own);
    }
}

Engine::Transform* BackSprites::ElementTransform(std::size_t i) const {
    const Engine::SpriteRenderer* sprite = _sprites[i].Get();
    return sprite ? sprite->GetTransform() : nullptr;
}

Engine::Color BackSprites::ElementColor(std::size_t i) const {
    const Engine::SpriteRenderer* sprite = _sprites[i].Get();
    // A missing sprite reads as opaque white.
    return sprite ? sprite->GetColor() : Engine::Color(1.0f, 1.0f, 1.0f, 1.0f);
}

void BackSprites::SetElementColor(std::size_t i, const Engine::Color& color) {
    if (Engine::SpriteRenderer* sprite = _sprites[i].Get()) sprite->SetColor(color);
}

Engine::Transform* BackMeshes::ElementTransform(std::size_t i) const {
    const MeshTweenTarget* mesh = _meshes[i].Get();
    return mesh ? mesh->GetTransform() : nullptr;
}

Engine::Color BackMeshes::ElementColor(std::size_t i) const {
    const MeshTweenTarget* mesh = _meshes[i].Get();
    return mesh ? mesh->Color() : Engine::Color(1.0f, 1.0f, 1.0f, 1.0f);
}

void BackMeshes::SetElementColor(std::size_t i, const Engine::Color& color) {
    if (MeshTweenTarget* mesh = _meshes[i].Get()) mesh->SetColor(color);
}
