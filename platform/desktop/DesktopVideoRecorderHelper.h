// The desktop's answer to the framework's video recorder class: it writes no file and sends
// nothing, but keeps what a recording was given (the calls, the frames and their bytes, the
// last frame) and answers the path the recording would have had.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/java/JavaClassHandler.h"
#include "engine/java/JavaValue.h"

namespace QKDesktop {

// "org.cairn.foundation.video.VideoRecorderHelper". Main thread only.
class DesktopVideoRecorderHelper final : public Engine::JavaClassHandler {
public:
    static constexpr const char* CLASS_NAME = "org.cairn.foundation.video.VideoRecorderHelper";
    // The file a recording started without a path would have, under the data folder.
    static constexpr const char* DEFAULT_FILE_NAME = "vcr_desktop.mp4";

    // "startRecording"(path or null, width, height, bitrate, frame rate, key-frame interval):
    //   false while recording or for a size below 1; else true.
    // "addFrameWithRawImageData"(RGB bytes, width, height, frames, fps): false unless
    //   recording with that size and width x height x 3 bytes, or for frames below 1; else
    //   counts them and true.
    // "stopRecording"(): false unless recording; else true, and the path becomes the last one.
    // "getLastOutputPath"(): the last finished recording's path, or null.
    // Another method, or another argument count, throws AndroidJavaException.
    Engine::JavaValue CallStatic(const std::string& method, const std::vector<Engine::JavaValue>& args) override;

    // Every call's method, in order.
    const std::vector<std::string>& Calls() const { return _calls; }
    bool Recording() const { return _recording; }
    // Of the current or last recording: frames shown (each frame counts its `frames`),
    // frames handed in, bytes handed in, and the last frame's bytes.
    std::int64_t FrameCount() const { return _frameCount; }
    std::int64_t AppendCount() const { return _appendCount; }
    std::int64_t ByteCount() const { return _byteCount; }
    const std::vector<std::uint8_t>& LastFrame() const { return _lastFrame; }
    // The arguments of the last start.
    int Width() const { return _width; }
    int Height() const { return _height; }
    int FrameRate() const { return _frameRate; }

private:
    std::vector<std::string> _calls;
    bool _recording = false;
    std::string _path;
    std::optional<std::string> _lastOutputPath;
    int _width = 0, _height = 0, _frameRate = 0;
    std::int64_t _frameCount = 0, _appendCount = 0, _byteCount = 0;
    std::vector<std::uint8_t> _lastFrame;
};

} // namespace QKDesktop
