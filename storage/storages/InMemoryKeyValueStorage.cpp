/*
 * Supplies a JSON serializer and an empty in-memory store, both new on each call, so stores from
 * separate calls share no entries.
 */
#include "storage/storages/InMemoryKeyValueStorage.h"

#include "storage/serialization/ObjectJsonSerializer.h"
#include "storage/storages/InMemoryKeyValueDataProvider.h"

namespace Cairn {

std::unique_ptr<ISerializer> InMemoryKeyValueStorage::GetSerializer() { return std::make_unique<ObjectJsonSerializer>(); }

std::unique_ptr<IKeyValueDataProvider> InMemoryKeyValueStorage::GetDataProvider() { return std::make_unique<InMemoryKeyValueDataProvider>(); }

} // namespace Cairn
