/*
 * Forwards to two static registration calls in a fixed order, keeping no state itself.
 */
#include "storage/StorageRegistration.h"

#include "storage/json/PermissionReplyReader.h"
#include "storage/storages/StoragesManager.h"

namespace Cairn {

void RegisterStorage() {
    StoragesManager::RegisterWithHost();
    PermissionReplyReader::Register();
}

} // namespace Cairn
