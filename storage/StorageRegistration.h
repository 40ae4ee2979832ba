// The storage's start-up registration: what the composition root hands the runtime for
// storage/ before the first frame, called after framework/.
#pragma once

namespace Cairn {

// Registers what storage/ owns with the runtime: the storage registry the framework host
// registers its storages with (StoragesManager::RegisterWithHost) and the JSON reader of the
// Android foundation's permission replies (PermissionReplyReader). The storages and file
// definitions themselves are registered by the framework host at launch, and the fresh state
// records of missing artwork files come from the game layer.
void RegisterStorage();

} // namespace Cairn
