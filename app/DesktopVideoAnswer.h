// The desktop's --video-answer: how the device answers the game's rewarded videos, set on the
// desktop's Java side and on the engine's reachability before the game starts.
#pragma once

#include <string>

#include "platform/desktop/DesktopJavaSide.h"

namespace Velmora {

// `answer` is a ShowVideoStatus name or number (empty: Success). Success lets the stand-in
// video close with the reward, VideoCancelled without it, NoVideoAvailable makes the
// availability check answer false, NoInternetAvailable takes the engine's network away (for the
// current runtime). Anything else changes nothing. The answer reaches the game through the
// advertising manager once it is started.
void ApplyVideoAnswer(const std::string& answer, QKDesktop::DesktopJavaOptions& javaSide);

} // namespace Velmora
