// The framework's haptic facade: impact, notification and selection taps of the device's
// haptic engine. This platform has none, so every operation does nothing but note that it was
// asked, and IsAvailable answers false.
#pragma once

#include <string>

namespace Cairn {

// Static; main thread only.
class Haptic {
public:
    // The strength of an impact tap.
    enum class HapticForce { Light = 0, Medium = 1, Heavy = 2 };
    // The kind of a notification tap.
    enum class NotificationType { Error = 0, Success = 1, Warning = 2 };

    Haptic() = delete;

    // Whether the device can play haptics: false on this platform.
    static bool IsAvailable();

    static void DoHaptic(HapticForce force);
    static void DoHaptic(NotificationType type);
    static void DoHaptic();
    static void DoNotificationHapticError();
    static void DoNotificationHapticSuccess();
    static void DoNotificationHapticWarning();
    static void DoLightImapactHaptic();
    static void DoMediumImapactHaptic();
    static void DoHeavyImapactHaptic();
    static void DoSelectionHaptic();
    static void DoFallbackHapticNope();

    // How many requests reached the facade in the current runtime, and the last one as the
    // operation's name with its argument ("DoHaptic(Light)", "DoHaptic(Warning)",
    // "DoHaptic()", "DoSelectionHaptic"; empty before the first). Nothing else keeps them.
    static int RequestCount();
    static const std::string& LastRequest();
};

} // namespace Cairn
