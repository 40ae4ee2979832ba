#include "storage/StorageRegistration.h"

#include "storage/PermissionReplyReader.h"
#include "storage/StoragesManager.h"

namespace Cairn {

void RegisterStorage() {
    StoragesManager::RegisterWithHost();
    PermissionReplyReader::Register();
}

} // namespace Cairn
