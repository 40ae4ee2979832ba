// The Android store platforms the ad mediation wrapper tells apart: on Amazon devices
// interstitials come from the Amazon ads class instead of IronSource.
#pragma once

#include <cstdint>

#include "engine/resources/FieldVisitor.h"

// The store platform of the build, chosen in the IronSource settings.
enum class QKAndroidPlatforms : std::int32_t { Android = 0, Amazon = 1 };
VELMORA_ENUM_NAMES(QKAndroidPlatforms, {"Android", QKAndroidPlatforms::Android}, {"Amazon", QKAndroidPlatforms::Amazon})
