/*
 * Counts haptic requests and keeps the name of the latest one, playing nothing. Every operation
 * goes through one helper that updates a record held in the engine's service state, and the two
 * readers at the end answer from that same record.
 */
#include "framework/haptics/Haptic.h"

#include "engine/runtime/ServiceState.h"

namespace Cairn {

namespace {

struct HapticState {
    int requestCount = 0;
    std::string lastRequest;
};

HapticState& State() { return Engine::ServiceState<HapticState>(); }

// Notes the request; this platform has no haptic engine to hand it to.
void Received(const char* request) {
    HapticState& state = State();
    ++state.requestCount;
    state.lastRequest = request;
}

} // namespace

bool Haptic::IsAvailable() { return false; }

// Each case returns, so a matched value is noted once and never reaches the line after the switch.
void Haptic::DoHaptic(HapticForce force) {
    switch (force) {
    case HapticForce::Light: Received("DoHaptic(Light)"); return;
    case HapticForce::Medium: Received("DoHaptic(Medium)"); return;
    case HapticForce::Heavy: Received("DoHaptic(Heavy)"); return;
    }
    // Reached when the value matches no enumerator, for instance one cast from the integer 3; the
    // request still counts.
    Received("DoHaptic(?)");
}

void Haptic::DoHaptic(NotificationType type) {
    switch (type) {
    case NotificationType::Error: Received("DoHaptic(Error)"); return;
    case NotificationType::Success: Received("DoHaptic(Success)"); return;
    case NotificationType::Warning: Received("DoHaptic(Warning)"); return;
    }
    Received("DoHaptic(?)");
}

void Haptic::DoHaptic() { Received("DoHaptic()"); }
void Haptic::DoNotificationHapticError() { Received("DoNotificationHapticError"); }
void Haptic::DoNotificationHapticSuccess() { Received("DoNotificationHapticSuccess"); }
void Haptic::DoNotificationHapticWarning() { Received("DoNotificationHapticWarning"); }
void Haptic::DoLightImapactHaptic() { Received("DoLightImapactHaptic"); }
void Haptic::DoMediumImapactHaptic() { Received("DoMediumImapactHaptic"); }
void Haptic::DoHeavyImapactHaptic() { Received("DoHeavyImapactHaptic"); }
void Haptic::DoSelectionHaptic() { Received("DoSelectionHaptic"); }
void Haptic::DoFallbackHapticNope() { Received("DoFallbackHapticNope"); }

int Haptic::RequestCount() { return State().requestCount; }
// The reference points into the shared record, so the next request changes the text it shows; copy
// it to keep an older name.
const std::string& Haptic::LastRequest() { return State().lastRequest; }

} // namespace Cairn
