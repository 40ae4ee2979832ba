// The framework's start-up registration: what the composition root hands the runtime for
// framework/ before the first frame, called after common/.
#pragma once

namespace Cairn {

// Registers what framework/ owns with the runtime. The framework registers nothing before the
// first frame: its host registers the join points, storages and plugins when it is built at
// launch.
void RegisterFramework();

} // namespace Cairn
