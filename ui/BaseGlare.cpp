/*
 * Plays the glare by writing two shader values and the local scale frame by frame from coroutines.
 * StartEffect launches Shine separately and awaits Glare, so the two overlap: the pulse lasts
 * about 1/6 s, and the sweep starts 0.1 s in and lasts about 1/3 s.
 */
#include "ui/BaseGlare.h"

#include <numbers>

#include "engine/math/Mathf.h"
#include "engine/render/Shader.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

int BaseGlare::OffsetId() {
    static const int id = Engine::Shader::PropertyToID("_Offset");
    return id;
}

int BaseGlare::ShineId() {
    static const int id = Engine::Shader::PropertyToID("_Shine");
    return id;
}

void BaseGlare::OnEnable() {
    SetValue(OffsetId(), -1.0f);
    SetValue(ShineId(), 0.0f);
}

void BaseGlare::SetValue(int id, float value) {
    if (Engine::Material* material = Material()) material->SetFloat(id, value);
}

Engine::Routine BaseGlare::StartEffect() {
    StartCoroutine(Shine());
    co_await Engine::WaitForSeconds(0.1f);
    co_await Glare();
}

Engine::Routine BaseGlare::Shine() {
    float t = 0.0f;
    while (t < 1.0f) {
        // Half a sine wave: at t = 0.5, k is 1 and the scale peaks at 7/6, about 1.17.
        const float k = std::sin(std::numbers::pi_v<float> * t);
        GetTransform()->SetLocalScale(Engine::Vector3(1.0f + k / 6.0f, 1.0f + k / 6.0f, 1.0f + k / 6.0f));
        SetValue(ShineId(), k);
        t += Engine::Time::DeltaTime() * 6.0f;
        co_await Engine::NextFrame();
    }
    // The last frame of the loop can leave k above 0, so the resting state is written explicitly.
    GetTransform()->SetLocalScale(Engine::Vector3(1.0f, 1.0f, 1.0f));
    SetValue(ShineId(), 0.0f);
}

Engine::Routine BaseGlare::Glare() {
    float t = 1.0f;
    while (t > -1.0f) {
        SetValue(OffsetId(), t);
        t -= Engine::Time::DeltaTime() * 6.0f;
        co_await Engine::NextFrame();
    }
    SetValue(OffsetId(), -1.0f);
}
