// The read and write of one entry that every key-value storage shares: the serializer's
// string form first, else its stream form carried as Base64 text; every failure logged with
// the key and answered with none or false.
#pragma once

#include <memory>
#include <string>

#include "storage/serialization/DataType.h"
#include "storage/serialization/ISerializer.h"
#include "storage/storages/IDataProvider.h"

namespace Cairn::KeyValueStorageIO {

// The object stored under `key` as `type`, or none ("Failed to get data. Key is null",
// "Failed to get data by key {0}", "Failed to deserialize object from data by key {0}").
std::shared_ptr<ISerializableObject> Read(IKeyValueDataProvider& provider, ISerializer& serializer,
                                          const DataType& type, const std::string& key);
// Stores `data` under `key`; the provider's own Save is not called. False after "Failed to
// set data. Key is null" or "Failed to serialize object. Storage key = {0}".
bool Write(IKeyValueDataProvider& provider, ISerializer& serializer, const std::string& key,
           const ISerializableObject& data);

} // namespace Cairn::KeyValueStorageIO
