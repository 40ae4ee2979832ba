/*
 * Multiplies both time steps by TimeModifier at each call, so a changed factor applies from the
 * next read.
 */
#include "framework/time/ModifiableTimeManager.h"

#include "engine/time/Time.h"
#include "framework/time/BaseTimeManager.h"

namespace Cairn::TimeUtils {

float ModifiableTimeManager::GetDeltaTime() { return BaseTimeManager::DeltaTime() * TimeModifier; }

float ModifiableTimeManager::GetFixedDeltaTime() { return Engine::Time::FixedDeltaTime() * TimeModifier; }

} // namespace Cairn::TimeUtils
