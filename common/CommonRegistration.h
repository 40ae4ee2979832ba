// The common helpers' start-up registration: what the composition root hands the runtime for
// common/ before the first frame, called first in the framework layer.
#pragma once

namespace Cairn {

// Registers what common/ owns with the runtime. The helpers register nothing yet: their
// hooks (the floating texts of Help::FlyAway) are filled in by the game layer.
void RegisterCommon();

} // namespace Cairn
