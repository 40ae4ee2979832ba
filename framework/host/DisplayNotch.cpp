/*
 * Detects a notch by lost safe-area height alone; width is not considered.
 */
#include "framework/host/DisplayNotch.h"

#include "engine/app/Screen.h"

namespace Cairn {

bool DisplayNotch::IsExist() { return Engine::Screen::SafeArea().height < static_cast<float>(Engine::Screen::Height()); }

} // namespace Cairn
