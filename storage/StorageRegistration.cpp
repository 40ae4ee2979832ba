#include "storage/StorageRegistration.h"

namespace Cairn {

void RegisterStorage() {}

} // namespace Cairn
