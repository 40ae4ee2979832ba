/*
 * Supplies the two parts of the in-memory storage, a JSON serializer and a key-value provider,
 * each call returning a new object the caller owns.
 */
#include "storage/InMemoryKeyValueStorage.h"

#include "storage/InMemoryKeyValueDataProvider.h"
#include "storage/ObjectJsonSerializer.h"

namespace Cairn {

std::unique_ptr<ISerializer> InMemoryKeyValueStorage::GetSerializer() { return std::make_unique<ObjectJsonSerializer>(); }

std::unique_ptr<IKeyValueDataProvider> InMemoryKeyValueStorage::GetDataProvider() { return std::make_unique<InMemoryKeyValueDataProvider>(); }

} // namespace Cairn
