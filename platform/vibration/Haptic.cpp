/*
 * Forwards each kind of tap to the framework's haptics after asking the player's saved switch.
 */
#include "platform/vibration/Haptic.h"

#include "framework/haptics/Haptic.h"
#include "storage/savedata/Player.h"

namespace Korrimond {

namespace {

// Read anew for each tap, so a change of the switch applies from the next one. A new operation
// must ask it too, since nothing further down in this class does.
bool IsOn() { return Player::Instance().TapticEnabled; }

} // namespace

void Haptic::DoLight() {
    if (IsOn()) Cairn::Haptic::DoHaptic(Cairn::Haptic::HapticForce::Light);
}
void Haptic::DoMedium() {
    if (IsOn()) Cairn::Haptic::DoHaptic(Cairn::Haptic::HapticForce::Medium);
}
void Haptic::DoHeavy() {
    if (IsOn()) Cairn::Haptic::DoHaptic(Cairn::Haptic::HapticForce::Heavy);
}
void Haptic::DoWarning() {
    if (IsOn()) Cairn::Haptic::DoHaptic(Cairn::Haptic::NotificationType::Warning);
}
void Haptic::DoError() {
    if (IsOn()) Cairn::Haptic::DoHaptic(Cairn::Haptic::NotificationType::Error);
}
void Haptic::DoSuccess() {
    if (IsOn()) Cairn::Haptic::DoHaptic(Cairn::Haptic::NotificationType::Success);
}

} // namespace Korrimond
