// Providers of an audio source's volume and of a camera's orthographic size and viewport
// rectangle. No mediator serves them: they are built directly on their target.
#pragma once

#include "animation/simulators/TransformValueProviders.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/math/Vector2.h"
#include "engine/render/Camera.h"

namespace Cairn::ValueProviders {

// An audio source's volume.
class AudioSourceVolumeProvider final : public ComponentValueProvider<Engine::AudioSource, float> {
public:
    explicit AudioSourceVolumeProvider(const ValueTarget& obj) : ComponentValueProvider(obj) {}
    float Value() const override;
    void SetValue(const float& value) override;
};

// An orthographic camera's size; a perspective camera reads 0 and ignores writes.
class CameraOrthographicSizeProvider final : public ComponentValueProvider<Engine::Camera, float> {
public:
    explicit CameraOrthographicSizeProvider(const ValueTarget& obj) : ComponentValueProvider(obj) {}
    float Value() const override;
    void SetValue(const float& value) override;
};

// The position of a camera's normalised viewport rectangle; a write keeps its size.
class CameraRectPositionProvider final : public ComponentValueProvider<Engine::Camera, Engine::Vector2> {
public:
    explicit CameraRectPositionProvider(const ValueTarget& obj) : ComponentValueProvider(obj) {}
    Engine::Vector2 Value() const override;
    void SetValue(const Engine::Vector2& value) override;
};

// The size of a camera's normalised viewport rectangle; a write keeps its position.
class CameraRectSizeProvider final : public ComponentValueProvider<Engine::Camera, Engine::Vector2> {
public:
    CameraRectSizeProvider() = default;
    explicit CameraRectSizeProvider(const ValueTarget& obj) : ComponentValueProvider(obj) {}
    // The second argument is not used.
    static std::shared_ptr<CameraRectSizeProvider> Instantiate(const ValueTarget& obj, const std::string& = {}) {
        return InstantiateOn<CameraRectSizeProvider>(obj);
    }
    Engine::Vector2 Value() const override;
    void SetValue(const Engine::Vector2& value) override;
};

} // namespace Cairn::ValueProviders
