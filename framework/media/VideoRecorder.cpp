/*
 * Drives a camera, a render texture, a capture texture and a native recorder through one
 * recording. StartRecording creates the recorder and, once it has started, the textures; each
 * AppendFrame then renders, reads back and hands over one frame. Clear undoes all of this, and is
 * reached from a refused start, a finished stop, a new start over an idle recorder and the
 * component's destruction. It can therefore run with some or all of the parts absent.
 */
#include "framework/media/VideoRecorder.h"

#include <exception>
#include <stdexcept>
#include <utility>

#include "engine/core/Log.h"
#include "engine/render/AssetCreation.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/GameObject.h"

namespace Cairn::Media {

Engine::Camera* VideoRecorder::FrameSource() {
    // The separate flag remembers a failed lookup too, so a camera added to the object after the
    // first call is not found.
    if (!_frameSourceLooked) {
        _frameSource.Reset(GetGameObject() ? GetGameObject()->GetComponent<Engine::Camera>() : nullptr);
        _frameSourceLooked = true;
    }
    return _frameSource.Get();
}

bool VideoRecorder::InProgress() const { return _recorder && _recorder->InProgress(); }

std::unique_ptr<NativeVideoRecorder> VideoRecorder::CreateRecorder(std::int32_t frameWidth, std::int32_t frameHeight) {
    return NativeVideoRecorder::Create(frameWidth, frameHeight);
}

bool VideoRecorder::StartRecording(const std::optional<std::string>& path) {
    if (InProgress()) return false;
    // A recorder kept after a refused stop is released with its textures before a new one
    // takes its place.
    if (_recorder) Clear();
    _recorder = CreateRecorder(_frameWidth, _frameHeight);
    bool started = false;
    try {
        started = _recorder && _recorder->StartRecording(path);
    } catch (const std::exception& error) {
        // A start the platform throws on fails like a refused one.
        Engine::Debug::LogException(error);
    }
    if (!started) {
        Clear();
        return false;
    }
    // The textures are made only after the recorder has started, so a refused start has none to
    // destroy. The frame size is read again here and must still match the recorder's.
    _rt.Reset(Engine::CreateAsset<Engine::RenderTexture>(_frameWidth, _frameHeight, 0));
    _captureTexture.Reset(
        Engine::CreateAsset<Engine::Texture2D>(_frameWidth, _frameHeight, Engine::TextureFormat::RGB24, false));
    _captureRect = Engine::Rect(0.0f, 0.0f, static_cast<float>(_frameWidth), static_cast<float>(_frameHeight));
    if (Engine::Camera* camera = FrameSource()) camera->SetTargetTexture(_rt.Get());
    return true;
}

bool VideoRecorder::AppendFrame(std::int32_t framesCount, std::int32_t framesPerSecond) {
    if (!InProgress()) return false;
    // The active render texture is shared by the whole engine, so the previous one is remembered
    // and put back on success and failure alike.
    Engine::RenderTexture* previous = Engine::RenderTexture::Active();
    Engine::RenderTexture::SetActive(_rt.Get());
    Engine::Camera* camera = FrameSource();
    if (camera) camera->SetEnabled(true);
    bool taken = false;
    try {
        Engine::Texture2D* capture = _captureTexture.Get();
        // Thrown inside the try so that a missing part takes the same path as a failed capture:
        // logged, state restored, false returned.
        if (!camera || !capture) throw std::runtime_error("VideoRecorder: no camera or capture texture");
        camera->Render();
        // Set again because rendering may change the active target, and ReadPixels reads from
        // whichever is active.
        Engine::RenderTexture::SetActive(_rt.Get());
        Engine::Graphics::ReadPixels(*capture, _captureRect, 0, 0);
        capture->Apply();
        taken = _recorder->AppendFrame(*capture, framesCount, framesPerSecond);
    } catch (const std::exception& error) {
        Engine::Debug::LogException(error);
        taken = false;
    }
    Engine::RenderTexture::SetActive(previous);
    // Between frames the camera stays disabled, so it draws into the texture only when a frame is
    // asked for.
    if (camera) camera->SetEnabled(false);
    return taken;
}

bool VideoRecorder::StopRecording(NativeVideoRecorder::StopRecordingCallback callback) {
    if (!InProgress()) return false;
    // The callback holds a Ref and tests it before use, as the component may be gone by the time
    // it runs.
    Engine::Ref<VideoRecorder> self(this);
    return _recorder->StopRecording([self, callback = std::move(callback)](const std::string& outputFilePath) {
        if (self) self->Clear();
        if (callback) callback(outputFilePath);
    });
}

void VideoRecorder::Clear() {
    // Uses the stored camera without looking one up, so clearing before any recording touches no
    // camera.
    if (Engine::Camera* camera = _frameSource.Get()) {
        camera->SetTargetTexture(nullptr);
        camera->SetEnabled(false);
    }
    if (_recorder) {
        // The recorder may be the caller (its stop callback runs Clear): keep it alive until
        // that call has returned.
        std::unique_ptr<NativeVideoRecorder> recorder = std::move(_recorder);
        recorder->Dispose();
        // Replaces the recorder retired by an earlier Clear, which is destroyed at this point; at
        // most one is held.
        _retired = std::move(recorder);
    }
    if (Engine::RenderTexture* rt = _rt.Get()) {
        // A texture about to be destroyed must not remain the active target.
        if (Engine::RenderTexture::Active() == rt) Engine::RenderTexture::SetActive(nullptr);
        Engine::Object::Destroy(rt);
    }
    _rt.Reset(nullptr);
    if (Engine::Texture2D* capture = _captureTexture.Get()) Engine::Object::Destroy(capture);
    _captureTexture.Reset(nullptr);
}

void VideoRecorder::OnDestroy() { Clear(); }

} // namespace Cairn::Media
