// How much the framework's native side writes to the platform log.
#pragma once

namespace Cairn {

// The native log's verbosity, from nothing to everything.
enum class LogLevel {
    Disabled = 0,
    ErrorsOnly = 1,
    ErrorsAndWarnings = 2,
    Debug = 3,
    Info = 4,
};

} // namespace Cairn
