/*
 * Pairs the serializer type the in-memory storage also uses with a PlayerPrefsDataProvider; both
 * factories give the caller a new object to own.
 */
#include "storage/PlayerPrefsStorage.h"

#include "storage/PlayerPrefsDataProvider.h"
#include "storage/ObjectJsonSerializer.h"

namespace Cairn {

std::unique_ptr<ISerializer> PlayerPrefsStorage::GetSerializer() { return std::make_unique<ObjectJsonSerializer>(); }

std::unique_ptr<IKeyValueDataProvider> PlayerPrefsStorage::GetDataProvider() { return std::make_unique<PlayerPrefsDataProvider>(); }

} // namespace Cairn
