/*
 * Runs a shader wave as a coroutine, launched by Update's timer or by Invoke. Without a renderer
 * or material no copy is made, and the waves then run without writing anything.
 */
#include "ui/ButtonWaveAnimation.h"

#include "engine/time/Time.h"

void ButtonWaveAnimation::Start() {
    if (!_renderer) _renderer = GetComponent<Engine::MeshRenderer>();
    Engine::MeshRenderer* renderer = _renderer.Get();
    if (!renderer || !renderer->SharedMaterial()) return;
    // Writing to the shared material would wave the other renderers that use it as well.
    _material = Engine::Material::Copy(*renderer->SharedMaterial());
    renderer->SetSharedMaterial(_material.Get());
}

void ButtonWaveAnimation::OnDestroy() {
    if (Engine::Material* material = _material.Get()) Engine::Object::Destroy(material);
    Cairn::SceneComponentWrapper::OnDestroy();
}

void ButtonWaveAnimation::Update() {
    if (!EnabledWave) return;
    // The count starts at 0, so the first wave comes after a full Period. Clearing EnabledWave
    // freezes the count instead of resetting it.
    if (_time >= Period) {
        StartCoroutine(Wave());
        _time = 0.0f;
    }
    _time += Engine::Time::DeltaTime();
}

void ButtonWaveAnimation::Invoke() { StartCoroutine(Wave()); }

Engine::Routine ButtonWaveAnimation::Wave() {
    float t = 0.0f;
    // At Speed 1.5 a wave takes about 0.67 s, and t = 0.5 writes 500.
    while (t < 1.0f) {
        SetWaveProgress(t * WAVE_MAX);
        t += Engine::Time::DeltaTime() * Speed;
        co_await Engine::NextFrame();
    }
}

void ButtonWaveAnimation::SetWaveProgress(float value) {
    if (Engine::Material* material = _material.Get()) material->SetFloat(PROGRESS, value);
}
