/*
 * Supplies the two parts that make the common key-value storage a preferences one: JSON text as
 * the format and the engine's preferences as the store.
 */
#include "storage/storages/PlayerPrefsStorage.h"

#include "storage/serialization/ObjectJsonSerializer.h"
#include "storage/storages/PlayerPrefsDataProvider.h"

namespace Cairn {

std::unique_ptr<ISerializer> PlayerPrefsStorage::GetSerializer() { return std::make_unique<ObjectJsonSerializer>(); }

std::unique_ptr<IKeyValueDataProvider> PlayerPrefsStorage::GetDataProvider() { return std::make_unique<PlayerPrefsDataProvider>(); }

} // namespace Cairn
