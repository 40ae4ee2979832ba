// DeviceHelper: the framework's device identifier, which this game never has.
#pragma once

#include <optional>
#include <string>

namespace Cairn::Helpers {

// Static device helper.
class DeviceHelper {
public:
    // Always none: the game reads no device identifier of its own.
    static std::optional<std::string> GetDeviceID() { return std::nullopt; }
};

} // namespace Cairn::Helpers
