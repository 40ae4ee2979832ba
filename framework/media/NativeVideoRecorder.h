// Native video recorders: a recorder of a fixed frame size that goes from idle to recording
// and back, taking frames as a texture's pixels. NativeVideoRecorder_Android feeds the
// framework's Java class "org.cairn.foundation.video.VideoRecorderHelper"; Create builds the
// unsupported NativeVideoRecorder_Dummy on every platform.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/math/Color.h"

namespace Engine {
class Texture2D;
}

namespace Cairn::Media {

// Thrown by every operation on a disposed object; ObjectName() names the object's class.
class ObjectDisposedException : public std::logic_error {
public:
    explicit ObjectDisposedException(std::string objectName);
    const std::string& ObjectName() const { return _objectName; }

private:
    std::string _objectName;
};

// Abstract recorder. Main thread only.
class NativeVideoRecorder {
public:
    // The path of a finished recording.
    using StopRecordingCallback = std::function<void(const std::string& outputFilePath)>;

    // A new recorder of that frame size, not recording: the Dummy one.
    static std::unique_ptr<NativeVideoRecorder> Create(std::int32_t frameWidth, std::int32_t frameHeight);

    virtual ~NativeVideoRecorder() = default;
    NativeVideoRecorder(const NativeVideoRecorder&) = delete;
    NativeVideoRecorder& operator=(const NativeVideoRecorder&) = delete;

    // After this every operation below throws ObjectDisposedException. Repeating it does nothing.
    void Dispose();
    bool Disposed() const { return _disposed; }

    std::int32_t FrameWidth() const { return _frameWidth; }
    std::int32_t FrameHeight() const { return _frameHeight; }
    bool InProgress() const { return _inProgress; }
    virtual bool Supported() const = 0;

    // False while recording; an empty or absent path becomes GetDefaultPath(). Recording
    // afterwards is whatever the platform answered.
    bool StartRecording(const std::optional<std::string>& outputFilePath);
    // False unless recording; else recording ends and the answer is the platform's. The
    // callback (may be empty) gets the file's path when the platform finished it.
    bool StopRecording(StopRecordingCallback callback);
    // False unless recording; else the texture's pixels go to the platform as one frame
    // shown `framesCount` times (an RGB24 texture's rows as they are, others through RGBA).
    bool AppendFrame(const Engine::Texture2D& texture, std::int32_t framesCount, std::int32_t framesPerSecond);

    // The foundation's internal storage folder joined with "vcr_temp.mp4".
    virtual std::optional<std::string> GetDefaultPath() const;

protected:
    NativeVideoRecorder(std::int32_t frameWidth, std::int32_t frameHeight)
        : _frameWidth(frameWidth), _frameHeight(frameHeight) {}

    // Releases what the platform holds; `disposing` is false only from a finalizer.
    virtual void Dispose(bool disposing);
    virtual bool StartRecordingImpl(const std::optional<std::string>& outputFilePath) = 0;
    virtual bool StopRecordingImpl(StopRecordingCallback callback) = 0;
    // `pixels`: the engine's read-back order, rows from the bottom of the image up.
    virtual bool AppendFrameImpl(std::span<const Engine::Color32> pixels, std::int32_t framesCount,
                                 std::int32_t framesPerSecond) = 0;
    // The same frame as an RGB24 texture's raw rows (bottom-up, three bytes a pixel), which
    // spares the conversion to RGBA; by default converted and handed to AppendFrameImpl.
    virtual bool AppendRgbFrameImpl(std::span<const std::uint8_t> rgbRows, std::int32_t framesCount,
                                    std::int32_t framesPerSecond);
    // Encoded frames are not taken by any recorder.
    virtual bool AppendPngFrameImpl(std::span<const std::uint8_t> data, std::int32_t framesCount,
                                    std::int32_t framesPerSecond);

    const std::int32_t _frameWidth;
    const std::int32_t _frameHeight;

private:
    void ThrowIfDisposed() const;

    bool _disposed = false;
    bool _inProgress = false;
};

// Over "org.cairn.foundation.video.VideoRecorderHelper". Errors of the Java side reach the
// caller as Engine::AndroidJavaException.
class NativeVideoRecorder_Android final : public NativeVideoRecorder {
public:
    // Passed to Java as they are: the Java side's own bitrate and key-frame interval.
    static constexpr std::int32_t _bitrate = -1;
    static constexpr std::int32_t _iframeInterval = -1;

    NativeVideoRecorder_Android(std::int32_t frameWidth, std::int32_t frameHeight);

    using NativeVideoRecorder::Dispose;

    bool Supported() const override { return true; }
    // None: the Java side chooses the file.
    std::optional<std::string> GetDefaultPath() const override { return std::nullopt; }

    // Turns read-back pixels (rows bottom-up, RGBA) into the frame bytes Java takes: rows from
    // the image's top down, three bytes red, green, blue per pixel. `out` must hold
    // width x height x 3 bytes and `pixels` width x height pixels.
    static void PackFrame(std::span<const Engine::Color32> pixels, std::int32_t width, std::int32_t height,
                          std::span<std::uint8_t> out);
    // The same from RGB rows listed bottom-up (width x height x 3 bytes).
    static void FlipRgbRows(std::span<const std::uint8_t> rgbRows, std::int32_t width, std::int32_t height,
                            std::span<std::uint8_t> out);

    // The frame buffer; empty while not recording.
    const std::vector<std::uint8_t>& FrameData() const { return _frameData; }

protected:
    void Dispose(bool disposing) override;
    bool StartRecordingImpl(const std::optional<std::string>& outputFilePath) override;
    bool StopRecordingImpl(StopRecordingCallback callback) override;
    // False, sending nothing, when the pixel count is not the frame size's.
    bool AppendFrameImpl(std::span<const Engine::Color32> pixels, std::int32_t framesCount,
                         std::int32_t framesPerSecond) override;
    // The rows flipped into the buffer as they are; false when their size is not the frame's.
    bool AppendRgbFrameImpl(std::span<const std::uint8_t> rgbRows, std::int32_t framesCount,
                            std::int32_t framesPerSecond) override;

private:
    std::vector<std::uint8_t> _frameData;
};

// Unsupported: starts, stops and takes nothing.
class NativeVideoRecorder_Dummy final : public NativeVideoRecorder {
public:
    NativeVideoRecorder_Dummy(std::int32_t frameWidth, std::int32_t frameHeight)
        : NativeVideoRecorder(frameWidth, frameHeight) {}

    bool Supported() const override { return false; }

protected:
    bool StartRecordingImpl(const std::optional<std::string>&) override { return false; }
    bool StopRecordingImpl(StopRecordingCallback) override { return false; }
    bool AppendFrameImpl(std::span<const Engine::Color32>, std::int32_t, std::int32_t) override { return false; }
};

} // namespace Cairn::Media
