// A periodic shader wave over a button's mesh to draw the eye: every Period seconds a wave
// runs the material's "_Progress" from 0 up to WAVE_MAX at Speed waves per second.
#pragma once

#include "engine/core/Object.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/routines/Routine.h"
#include "framework/core/SceneComponentWrapper.h"

// The button's wave; works on its own copy of the renderer's material.
class ButtonWaveAnimation : public Cairn::SceneComponentWrapper {
public:
    static constexpr float WAVE_MAX = 1000.0f;
    static constexpr const char* PROGRESS = "_Progress";

    // Starts one wave at once, besides the periodic ones; overlapping waves all write the
    // same value.
    void Invoke();

    Engine::Material* WaveMaterial() const { return _material.Get(); }

    // Wave progress per second and seconds between waves.
    float Speed = 1.5f;
    float Period = 3.0f;
    // Template value: the renderer waved; the one on this object when unset.
    Engine::Ref<Engine::MeshRenderer> _renderer;
    // Clearing it stops new periodic waves, not a running one.
    bool EnabledWave = true;

protected:
    void Start() override;
    void Update() override;
    // The material copy made at Start goes with the component.
    void OnDestroy() override;

private:
    Engine::Routine Wave();
    void SetWaveProgress(float value);

    Engine::Ref<Engine::Material> _material;
    float _time = 0.0f;
};
