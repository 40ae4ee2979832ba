#include "platform/desktop/DesktopVideoRecorderHelper.h"

#include <filesystem>

#include "engine/app/Application.h"
#include "engine/java/AndroidJavaException.h"

namespace QKDesktop {

namespace {

void Expect(const std::string& method, const std::vector<Engine::JavaValue>& args, std::size_t count) {
    if (args.size() != count) throw Engine::AndroidJavaException::NoSuchMethod(method);
}

} // namespace

Engine::JavaValue DesktopVideoRecorderHelper::CallStatic(const std::string& method,
                                                         const std::vector<Engine::JavaValue>& args) {
    if (method == "startRecording") {
        Expect(method, args, 6);
        _calls.push_back(method);
        const int width = args[1].To<int>(method);
        const int height = args[2].To<int>(method);
        if (_recording || width < 1 || height < 1) return Engine::JavaValue(false);
        const std::optional<std::string> path = args[0].AsOptionalString();
        _path = path && !path->empty()
                    ? *path
                    : (std::filesystem::path(Engine::Application::PersistentDataPath()) / DEFAULT_FILE_NAME).string();
        _width = width;
        _height = height;
        _frameRate = args[4].To<int>(method);
        _frameCount = _appendCount = _byteCount = 0;
        _lastFrame.clear();
        _recording = true;
        return Engine::JavaValue(true);
    }
    if (method == "addFrameWithRawImageData") {
        Expect(method, args, 5);
        _calls.push_back(method);
        std::vector<std::uint8_t> bytes = args[0].To<std::vector<std::uint8_t>>(method);
        const int width = args[1].To<int>(method);
        const int height = args[2].To<int>(method);
        const int frames = args[3].To<int>(method);
        const auto expected = static_cast<std::size_t>(_width) * static_cast<std::size_t>(_height) * 3u;
        if (!_recording || width != _width || height != _height || bytes.size() != expected || frames < 1)
            return Engine::JavaValue(false);
        _frameCount += frames;
        ++_appendCount;
        _byteCount += static_cast<std::int64_t>(bytes.size());
        _lastFrame = std::move(bytes);
        return Engine::JavaValue(true);
    }
    if (method == "stopRecording") {
        Expect(method, args, 0);
        _calls.push_back(method);
        if (!_recording) return Engine::JavaValue(false);
        _recording = false;
        _lastOutputPath = _path;
        return Engine::JavaValue(true);
    }
    if (method == "getLastOutputPath") {
        Expect(method, args, 0);
        _calls.push_back(method);
        if (!_lastOutputPath) return Engine::JavaValue(nullptr);
        return Engine::JavaValue(*_lastOutputPath);
    }
    throw Engine::AndroidJavaException::NoSuchMethod(method);
}

} // namespace QKDesktop
