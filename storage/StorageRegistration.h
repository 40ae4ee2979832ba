// The storage's start-up registration: what the composition root hands the runtime for
// storage/ before the first frame, called after framework/.
#pragma once

namespace Cairn {

// Registers what storage/ owns with the runtime. The storage registers nothing before the
// first frame: the storages and file definitions are registered by the framework host at
// launch, and the fresh state records of missing artwork files come from the game layer.
void RegisterStorage();

} // namespace Cairn
