// Records what the camera on the same scene object sees: on each AppendFrame the camera draws
// once into the component's own render texture, the pixels are read back into its capture
// texture (RGB) and handed to a native recorder as one frame.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Object.h"
#include "engine/math/Rect.h"
#include "framework/core/SceneComponentWrapper.h"
#include "framework/media/NativeVideoRecorder.h"

namespace Engine {
class Camera;
class RenderTexture;
class Texture2D;
} // namespace Engine

namespace Cairn::Media {

// A scene component beside a camera. Main thread only.
class VideoRecorder : public SceneComponentWrapper {
public:
    // The frame size (set before recording starts).
    std::int32_t _frameWidth = 512;
    std::int32_t _frameHeight = 512;

    // The camera on this object, looked up on first use and kept.
    Engine::Camera* FrameSource();

    // A recorder exists and is recording.
    bool InProgress() const;

    // False while recording. Makes a recorder of the frame size and starts it; a refused
    // start releases everything and answers false. Otherwise makes the render texture and
    // the capture texture and points the camera at the render texture.
    bool StartRecording(const std::optional<std::string>& path);
    // False unless recording. The camera draws once into the render texture, which is read
    // back and handed to the recorder; a failed capture answers false and recording goes on.
    bool AppendFrame(std::int32_t framesCount, std::int32_t framesPerSecond);
    // False unless recording. When the recorder finished the file, Clear runs and then the
    // callback (may be empty) gets the path. The recorder's answer.
    bool StopRecording(NativeVideoRecorder::StopRecordingCallback callback);
    // The camera draws nowhere and is disabled; the recorder is disposed; the textures are
    // destroyed. Also when the component is destroyed.
    void Clear();

    // What a recording holds, for inspection.
    const NativeVideoRecorder* Recorder() const { return _recorder.get(); }
    Engine::RenderTexture* RenderTarget() const { return _rt.Get(); }
    Engine::Texture2D* CaptureTexture() const { return _captureTexture.Get(); }

protected:
    // The recorder a start uses: NativeVideoRecorder::Create.
    virtual std::unique_ptr<NativeVideoRecorder> CreateRecorder(std::int32_t frameWidth, std::int32_t frameHeight);

    void OnDestroy() override;

private:
    Engine::Ref<Engine::Camera> _frameSource;
    bool _frameSourceLooked = false;
    std::unique_ptr<NativeVideoRecorder> _recorder;
    // The last disposed recorder, kept while its own stop callback may still be running.
    std::unique_ptr<NativeVideoRecorder> _retired;
    Engine::Ref<Engine::RenderTexture> _rt;
    Engine::Ref<Engine::Texture2D> _captureTexture;
    Engine::Rect _captureRect;
};

} // namespace Cairn::Media
