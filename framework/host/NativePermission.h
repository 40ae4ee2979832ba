// The platform permissions the foundation can ask for, and the answers it gives back.
#pragma once

namespace Cairn {

// A permission the game may need from the platform.
enum class NativePermission {
    None = 0,
    Gallery = 1,
    LocalNotifications = 2,
};

// The platform's answer to a permission request.
enum class NativePermissionStatus {
    Unauthorized = 0,
    Granted = 1,
    Denied = 2,
};

} // namespace Cairn
