/*
 * Reads and writes an audio source's volume and a camera's orthographic size and viewport
 * rectangle. Each call asks Target again instead of keeping the pointer, and when it is null a
 * read gives zero and a write does nothing.
 */
#include "animation/simulators/CameraAudioValueProviders.h"

namespace Cairn::ValueProviders {

float AudioSourceVolumeProvider::Value() const {
    const Engine::AudioSource* source = Target();
    return source ? source->Volume() : 0.0f;
}
void AudioSourceVolumeProvider::SetValue(const float& value) {
    if (Engine::AudioSource* source = Target()) source->SetVolume(value);
}

float CameraOrthographicSizeProvider::Value() const {
    const Engine::Camera* camera = Target();
    // The condition covers both tests, so a null camera and a perspective one both end at 0.
    return camera && camera->Orthographic() ? camera->OrthographicSize() : 0.0f;
}
void CameraOrthographicSizeProvider::SetValue(const float& value) {
    Engine::Camera* camera = Target();
    if (camera && camera->Orthographic()) camera->SetOrthographicSize(value);
}

Engine::Vector2 CameraRectPositionProvider::Value() const {
    const Engine::Camera* camera = Target();
    return camera ? Engine::Vector2(camera->Rect().x, camera->Rect().y) : Engine::Vector2();
}
void CameraRectPositionProvider::SetValue(const Engine::Vector2& value) {
    Engine::Camera* camera = Target();
    if (!camera) return;
    // The rectangle can only be set whole here, so the old size is read and put back: writing
    // (0.5, 0) over (0, 0, 1, 1) gives (0.5, 0, 1, 1).
    const Engine::Rect old = camera->Rect();
    camera->SetRect(Engine::Rect(value.x, value.y, old.width, old.height));
}

Engine::Vector2 CameraRectSizeProvider::Value() const {
    const Engine::Camera* camera = Target();
    return camera ? Engine::Vector2(camera->Rect().width, camera->Rect().height) : Engine::Vector2();
}
void CameraRectSizeProvider::SetValue(const Engine::Vector2& value) {
    Engine::Camera* camera = Target();
    if (!camera) return;
    const Engine::Rect old = camera->Rect();
    camera->SetRect(Engine::Rect(old.x, old.y, value.x, value.y));
}

} // namespace Cairn::ValueProviders
