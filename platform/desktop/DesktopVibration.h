// The desktop's vibration class of the native plugin set: a desktop has no vibrator, so it
// only keeps count of the vibrations asked for and the last one's values.
#pragma once

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/java/JavaClassHandler.h"

namespace QKDesktop {

// The Java class "com.trandle.QKVibrationManager.QKVibrationManager". Safe from any thread.
class DesktopVibration final : public Engine::JavaClassHandler {
public:
    static constexpr const char* JAVA_CLASS = "com.trandle.QKVibrationManager.QKVibrationManager";

    // One vibration as the game asked for it.
    struct Vibration {
        std::int64_t milliseconds = 0;
        std::int32_t amplitude = 0;
        bool lowAmplitude = false;

        bool operator==(const Vibration&) const = default;
    };

    // "QKVibrationManagerPlayVibration" (long, int, boolean) is counted and answers null; a
    // call with other arguments fails as Java would, and any other method does not exist.
    Engine::JavaValue CallStatic(const std::string& method, const std::vector<Engine::JavaValue>& args) override;

    std::size_t PlayCount() const;
    // The last vibration; none before the first.
    std::optional<Vibration> Last() const;

private:
    mutable std::mutex _mutex;
    std::size_t _playCount = 0;
    std::optional<Vibration> _last;
};

} // namespace QKDesktop
