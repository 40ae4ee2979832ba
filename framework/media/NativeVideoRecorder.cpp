/*
 * Keeps the idle, recording and disposed states of a recorder in the base class and leaves the
 * platform work to virtual Impl methods. The public calls check disposal first and the recording
 * flag next, so an Impl for stopping or appending runs only after a successful start. Frames
 * arrive as texture pixels stored bottom row first; the Android recorder turns them over into one
 * reused buffer of top-down RGB bytes and passes that to Java. That buffer is sized at the start
 * and dropped at the stop, so its size also serves as the check on incoming frames.
 */
#include "framework/media/NativeVideoRecorder.h"

#include <cstring>
#include <filesystem>
#include <utility>

#include "engine/render/Texture2D.h"
#include "framework/android/FoundationJavaSide.h"
#include "framework/host/CairnFoundation.h"

namespace Cairn::Media {

namespace {

constexpr const char* RECORDER_NAME = "NativeVideoRecorder";
constexpr const char* DEFAULT_FILE_NAME = "vcr_temp.mp4";

} // namespace

// The base class is initialised before the member, so the message copies the name before the move
// empties the parameter.
ObjectDisposedException::ObjectDisposedException(std::string objectName)
    : std::logic_error("Cannot access a disposed object. Object name: '" + objectName + "'."),
      _objectName(std::move(objectName)) {}

std::unique_ptr<NativeVideoRecorder> NativeVideoRecorder::Create(std::int32_t frameWidth, std::int32_t frameHeight) {
    return std::make_unique<NativeVideoRecorder_Dummy>(frameWidth, frameHeight);
}

void NativeVideoRecorder::Dispose() {
    if (_disposed) return;
    // This virtual call reaches the derived override first, which frees its own data and then
    // calls the base version to set the flag. The flag test above keeps a second call from
    // releasing again.
    Dispose(true);
}

void NativeVideoRecorder::Dispose(bool) { _disposed = true; }

void NativeVideoRecorder::ThrowIfDisposed() const {
    if (_disposed) throw ObjectDisposedException(RECORDER_NAME);
}

bool NativeVideoRecorder::StartRecording(const std::optional<std::string>& outputFilePath) {
    ThrowIfDisposed();
    if (_inProgress) return false;
    std::optional<std::string> path = outputFilePath;
    // An empty path counts as absent. GetDefaultPath is virtual: the base gives a file in internal
    // storage, while the Android recorder gives nullopt, which goes on to Java as no path.
    if (!path || path->empty()) path = GetDefaultPath();
    // The flag takes the platform's answer, so a refused start leaves the recorder idle and it may
    // be started again.
    _inProgress = StartRecordingImpl(path);
    return _inProgress;
}

bool NativeVideoRecorder::StopRecording(StopRecordingCallback callback) {
    ThrowIfDisposed();
    if (!_inProgress) return false;
    // Cleared before the platform call, so a stop callback already sees InProgress() as false, and
    // a refused stop also leaves the recorder idle.
    _inProgress = false;
    return StopRecordingImpl(std::move(callback));
}

bool NativeVideoRecorder::AppendFrame(const Engine::Texture2D& texture, std::int32_t framesCount,
                                      std::int32_t framesPerSecond) {
    ThrowIfDisposed();
    if (!_inProgress) return false;
    // RGB24 data already has the three bytes a pixel that the Android recorder sends, so it skips
    // the conversion to Color32. Other formats are read back as four-channel pixels.
    if (texture.Format() == Engine::TextureFormat::RGB24)
        return AppendRgbFrameImpl(texture.GetRawTextureData(), framesCount, framesPerSecond);
    const std::vector<Engine::Color32> pixels = texture.GetPixels32();
    return AppendFrameImpl(pixels, framesCount, framesPerSecond);
}

bool NativeVideoRecorder::AppendRgbFrameImpl(std::span<const std::uint8_t> rgbRows, std::int32_t framesCount,
                                             std::int32_t framesPerSecond) {
    // Rounds down to whole pixels: 12 bytes make 4 pixels, and 13 bytes also make 4, with the last
    // byte unused. Alpha, which RGB lacks, is set to 255.
    std::vector<Engine::Color32> pixels(rgbRows.size() / 3);
    for (std::size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = Engine::Color32(rgbRows[i * 3], rgbRows[i * 3 + 1], rgbRows[i * 3 + 2], 255);
    return AppendFrameImpl(pixels, framesCount, framesPerSecond);
}

std::optional<std::string> NativeVideoRecorder::GetDefaultPath() const {
    return (std::filesystem::path(CairnFoundation::Instance()->InternalStoragePath()) / DEFAULT_FILE_NAME).string();
}

bool NativeVideoRecorder::AppendPngFrameImpl(std::span<const std::uint8_t>, std::int32_t, std::int32_t) {
    return false;
}

// ---------------------------------------------------------------------------------------

NativeVideoRecorder_Android::NativeVideoRecorder_Android(std::int32_t frameWidth, std::int32_t frameHeight)
    : NativeVideoRecorder(frameWidth, frameHeight) {}

void NativeVideoRecorder_Android::Dispose(bool disposing) {
    _frameData = {};
    NativeVideoRecorder::Dispose(disposing);
}

// Writes the source rows in reverse order and drops alpha. For a 2 x 2 image, output row 0 comes
// from pixels 2 and 3 and output row 1 from pixels 0 and 1, 12 bytes in all. Sizes are not checked
// here; AppendFrameImpl compares them before calling.
void NativeVideoRecorder_Android::PackFrame(std::span<const Engine::Color32> pixels, std::int32_t width,
                                            std::int32_t height, std::span<std::uint8_t> out) {
    const std::size_t w = static_cast<std::size_t>(width);
    const std::size_t h = static_cast<std::size_t>(height);
    std::uint8_t* dst = out.data();
    for (std::size_t r = 0; r < h; ++r) {
        const Engine::Color32* src = pixels.data() + (h - 1 - r) * w;
        for (std::size_t x = 0; x < w; ++x) {
            *dst++ = src[x].r;
            *dst++ = src[x].g;
            *dst++ = src[x].b;
        }
    }
}

void NativeVideoRecorder_Android::FlipRgbRows(std::span<const std::uint8_t> rgbRows, std::int32_t width,
                                              std::int32_t height, std::span<std::uint8_t> out) {
    const std::size_t row = static_cast<std::size_t>(width) * 3u;
    const std::size_t h = static_cast<std::size_t>(height);
    // Whole rows are copied, so pixels keep their left-to-right order. With width 2 and height 3 a
    // row is 6 bytes, and output row 0 is read from offset 12. The two buffers must not overlap,
    // as memcpy requires.
    for (std::size_t r = 0; r < h; ++r) std::memcpy(out.data() + r * row, rgbRows.data() + (h - 1 - r) * row, row);
}

bool NativeVideoRecorder_Android::StartRecordingImpl(const std::optional<std::string>& outputFilePath) {
    // Negative sides count as 0, since a cast to size_t would turn them into huge sizes. A 512 x
    // 512 frame needs 786432 bytes.
    const std::size_t pixels = static_cast<std::size_t>(_frameWidth > 0 ? _frameWidth : 0) *
                               static_cast<std::size_t>(_frameHeight > 0 ? _frameHeight : 0);
    _frameData.assign(pixels * 3, 0);
    const bool started = Android::VideoRecorderHelperJava::StartRecording(outputFilePath, _frameWidth, _frameHeight);
    // Assigning a fresh vector releases the memory, and the empty buffer makes the append methods
    // refuse frames.
    if (!started) _frameData = {};
    return started;
}

bool NativeVideoRecorder_Android::StopRecordingImpl(StopRecordingCallback callback) {
    _frameData = {};
    const bool finished = Android::VideoRecorderHelperJava::StopRecording();
    // The callback runs inside this call, before StopRecording returns, and gets an empty string
    // when Java reports no path.
    if (finished && callback) callback(Android::VideoRecorderHelperJava::GetLastOutputPath().value_or(std::string()));
    return finished;
}

bool NativeVideoRecorder_Android::AppendFrameImpl(std::span<const Engine::Color32> pixels, std::int32_t framesCount,
                                                  std::int32_t framesPerSecond) {
    // This test keeps PackFrame inside both spans: the pixel count times 3 must equal the buffer
    // size set at the start. An empty buffer, as with a zero-sized frame, refuses everything.
    if (_frameData.empty() || pixels.size() * 3 != _frameData.size()) return false;
    PackFrame(pixels, _frameWidth, _frameHeight, _frameData);
    return Android::VideoRecorderHelperJava::AddFrameWithRawImageData(_frameData, _frameWidth, _frameHeight,
                                                                      framesCount, framesPerSecond);
}

bool NativeVideoRecorder_Android::AppendRgbFrameImpl(std::span<const std::uint8_t> rgbRows, std::int32_t framesCount,
                                                     std::int32_t framesPerSecond) {
    if (_frameData.empty() || rgbRows.size() != _frameData.size()) return false;
    FlipRgbRows(rgbRows, _frameWidth, _frameHeight, _frameData);
    return Android::VideoRecorderHelperJava::AddFrameWithRawImageData(_frameData, _frameWidth, _frameHeight,
                                                                      framesCount, framesPerSecond);
}

} // namespace Cairn::Media
