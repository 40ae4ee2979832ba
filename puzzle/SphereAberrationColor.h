// The sphere's own aberration pass: on a camera that renders into a screen-sized texture,
// every image of the camera is copied through "Hidden/SphereAberrationColor" with an
// aberration strength and a centre.
#pragma once

#include "engine/core/Object.h"
#include "engine/math/Vector2.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Component.h"

// The pass component; its texture and material are made on first use and go with it.
class SphereAberrationColor : public Engine::MonoBehaviour, public Engine::CameraImageEffect {
public:
    static constexpr const char* SHADER_NAME = "Hidden/SphereAberrationColor";

    // The camera's target: the screen's size, no depth, 32-bit colour, anti-aliasing 2.
    Engine::RenderTexture* RenderTexture();
    // The pass material on the shader "Hidden/SphereAberrationColor".
    Engine::Material* Material();

    // Setting a different value marks the shader values to be sent before the next pass;
    // the same value changes nothing.
    float AberrationFactor() const { return _aberrationFactor; }
    void SetAberrationFactor(float value);
    float AberrationFactorMultiplier() const { return _aberrationFactorMultiplier; }
    void SetAberrationFactorMultiplier(float value);
    const Engine::Vector2& AberrationCenter() const { return _aberrationCenter; }
    void SetAberrationCenter(const Engine::Vector2& value);

    // Sends "_ChromaticAberration" (factor times multiplier) and "_Center" when they changed,
    // then copies `source` into `destination` through the material.
    void OnRenderImage(Engine::RenderTexture* source, Engine::RenderTexture* destination) override;

protected:
    // Takes the camera on its object: background the inverted theme colour with opacity 0,
    // the world camera's orthographic size, and RenderTexture as its target.
    void Start() override;
    void OnDestroy() override;

private:
    Engine::Ref<Engine::RenderTexture> _renderTexture;
    Engine::Ref<Engine::Material> _material;
    bool _uniformsDirty = true;
    float _aberrationFactor = 0.15f;
    float _aberrationFactorMultiplier = 0.1f;
    Engine::Vector2 _aberrationCenter{0.5f, 0.5f};
};
