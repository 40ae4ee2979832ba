/*
 * Animates the dots as a staggered, looping run. Start parks them transparent at the left end and
 * gives each a timer. Update releases them one after another by raising _idx, then advances the
 * timers of the released ones. A dot's position and opacity are worked out afresh from its timer
 * each frame, so only the timers, _idx and _delay carry over.
 */
#include "ui/ButtonWaiter.h"

#include "engine/math/Mathf.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

namespace {

void SetOpacity(Engine::SpriteRenderer* dot, float alpha) {
    Engine::Color color = dot->GetColor();
    color.a = alpha;
    dot->SetColor(color);
}

} // namespace

int ButtonWaiter::Layer() const { return GetGameObject()->Layer(); }

void ButtonWaiter::SetLayer(int layer) {
    GetGameObject()->SetLayer(layer);
    for (const auto& ref : Dots) {
        if (Engine::SpriteRenderer* dot = ref.Get()) dot->GetGameObject()->SetLayer(layer);
    }
}

void ButtonWaiter::SetColor(const Engine::Color& color) {
    for (const auto& ref : Dots) {
        if (Engine::SpriteRenderer* dot = ref.Get()) dot->SetColor(color);
    }
}

void ButtonWaiter::Start() {
    _idx = 0;
    _delay = 0.0f;
    _halfWidth = Width * 0.5f;
    // Sized once here, while Update uses one index for both lists, so Dots must not shrink after
    // Start.
    _timers.assign(Dots.size(), 0.0f);
    for (const auto& ref : Dots) {
        Engine::SpriteRenderer* dot = ref.Get();
        if (!dot) continue;
        dot->GetTransform()->SetLocalPosition(Engine::Vector3(-_halfWidth, 0.0f, 0.0f));
        dot->GetTransform()->SetLocalRotation(Engine::Quaternion::Identity());
        SetOpacity(dot, 0.0f);
    }
}

void ButtonWaiter::Update() {
    // Without a run time there is no run to animate (and looping the timers would never end).
    if (AnimationTime <= 0.0f) return;
    const float dt = Engine::Time::DeltaTime();
    if (_idx < static_cast<int>(_timers.size())) {
        _delay -= dt;
        if (_delay <= 0.0f) {
            // Adding rather than assigning keeps the overshoot, so the starts stay on schedule:
            // with Delay 0.2 and _delay at -0.01 the next wait is 0.19. At most one dot starts per
            // frame, the first in the first animated frame because _delay begins at 0.
            _delay += Delay;
            ++_idx;
        }
    }
    for (int i = 0; i < _idx; ++i) {
        float& timer = _timers[static_cast<std::size_t>(i)];
        timer += dt;
        Engine::SpriteRenderer* dot = Dots[static_cast<std::size_t>(i)].Get();
        if (dot) {
            Engine::Transform* transform = dot->GetTransform();
            // The curve's output, not the time, drives the fades too, so a dot is fully opaque at
            // the centre, where a is 0.5. With Width 100, a = 0.75 gives x = 25, b = 0.5 and
            // opacity 0.5.
            const float a = Curve.Evaluate(timer / AnimationTime);
            transform->SetLocalPosition(Engine::Vector3(Engine::Mathf::Lerp(-_halfWidth, _halfWidth, a), 0.0f, 0.0f));
            if (a <= 0.5f) {
                const float b = 2.0f * a;
                if (Rotation != 0.0f) transform->SetLocalEulerAngles(Engine::Vector3(0, 0, Engine::Mathf::Lerp(0, Rotation / 2, b)));
                SetOpacity(dot, Engine::Mathf::Lerp(0.0f, 1.0f, b));
            } else {
                const float b = 2.0f * (a - 0.5f);
                if (Rotation != 0.0f) {
                    transform->SetLocalEulerAngles(Engine::Vector3(0, 0, Engine::Mathf::Lerp(Rotation / 2, Rotation, b)));
                }
                SetOpacity(dot, Engine::Mathf::Lerp(1.0f, 0.0f, b));
            }
        }
        while (timer >= AnimationTime) timer -= AnimationTime;
    }
}
