/*
 * Animates the material's "_Alpha" from a coroutine that runs once a frame. Glow computes the time
 * within a pulse, the four-argument SetGlow eases it, and the one-argument SetGlow writes it,
 * doing nothing without a material.
 */
#include "puzzle/BaseGlow.h"

#include "animation/eases/EaseEquations.h"
#include "engine/render/Shader.h"
#include "engine/time/Time.h"

int BaseGlow::GlowId() {
    static const int id = Engine::Shader::PropertyToID("_Alpha");
    return id;
}

void BaseGlow::SetGlow(float value) {
    if (Engine::Material* material = Material()) material->SetFloat(GlowId(), value);
}

void BaseGlow::SetGlow(float t, float a, float b, float d) {
    SetGlow(t <= 0.3f * d ? Ease::Quart::EaseIn(t, a, b, d) : Ease::Quad::EaseOut(t, a, b, d));
}

Engine::Routine BaseGlow::StartEffect() { co_await Glow(); }

Engine::Routine BaseGlow::Glow() {
    for (;;) {
        for (int pulse = 0; pulse < 2; ++pulse) {
            for (float t = 0.0f; t <= 0.7f; t += Engine::Time::DeltaTime()) {
                // With d = 0.3 the easing changes over at t = 0.09; t then runs on past d up to
                // 0.7.
                SetGlow(t, 0.0f, 1.0f, 0.3f);
                co_await Engine::NextFrame();
            }
        }
        SetGlow(0.0f);
        float t = 0.0f;
        while (t <= 5.0f) {
            co_await Engine::NextFrame();
            t += Engine::Time::DeltaTime();
        }
    }
}
