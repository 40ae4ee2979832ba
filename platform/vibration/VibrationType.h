// The haptic kinds the game asks for by name; the numbers are the native plugin's.
#pragma once

#include <cstdint>

#include "engine/resources/FieldVisitor.h"

// One haptic kind, passed to QKVibrationManager::PlayVibration.
enum class VibrationType : std::int32_t {
    // The kind a preset has until one is set; PlayVibration returns for it before any lookup.
    None = 0,
    Standard = 1,
    Alert = 2,
    // The numbers are explicit and have gaps, so a kind can be added without moving the others.
    Peek = 10,
    Pop = 11,
    Cancel = 12,
    TryAgain = 13,
    Failed = 14,
    NotificationSuccess = 100,
    NotificationWarning = 101,
    NotificationError = 102,
    ImpactLight = 103,
    ImpactMedium = 104,
    ImpactHeavy = 105,
    Selection = 106,
};
// Pairs each kind with its spelling as text. A new kind needs an entry here as well: without one,
// the preset warnings show only its number, for example 14 instead of "Failed".
VELMORA_ENUM_NAMES(VibrationType, {"None", VibrationType::None}, {"Standard", VibrationType::Standard},
                   {"Alert", VibrationType::Alert}, {"Peek", VibrationType::Peek}, {"Pop", VibrationType::Pop},
                   {"Cancel", VibrationType::Cancel}, {"TryAgain", VibrationType::TryAgain},
                   {"Failed", VibrationType::Failed}, {"NotificationSuccess", VibrationType::NotificationSuccess},
                   {"NotificationWarning", VibrationType::NotificationWarning},
                   {"NotificationError", VibrationType::NotificationError}, {"ImpactLight", VibrationType::ImpactLight},
                   {"ImpactMedium", VibrationType::ImpactMedium}, {"ImpactHeavy", VibrationType::ImpactHeavy},
                   {"Selection", VibrationType::Selection})
