// The read and write of one storage file that every file-system storage shares: the
// serializer's stream form first, its string form else, every failure logged with the
// file's path and answered with none or false.
#pragma once

#include <memory>
#include <string>

#include "storage/serialization/DataType.h"
#include "storage/serialization/ISerializer.h"
#include "storage/storages/IDataProvider.h"

namespace Cairn::StorageFileIO {

// The object in the file at `path` as `type`; none when the file is not there (silently)
// or cannot be read or understood (with "Failed to load file {0}" or "Failed to
// deserialize object from file {0}" and the failure).
// With `mediumFailed`, it tells whether a none came from the medium (the bytes could not be
// had) rather than from bytes that do not make an object.
std::shared_ptr<ISerializableObject> Read(IFileSystemDataProvider& provider, ISerializer& serializer,
                                          const DataType& type, const std::string& path, bool* mediumFailed = nullptr);

// As Read, for a file known to be there a moment ago (a current replica read back before it
// is rotated): it is opened without asking first, so bytes that cannot be had, the file
// gone missing included, set `mediumFailed` instead of reading as nothing.
std::shared_ptr<ISerializableObject> ReadBack(IFileSystemDataProvider& provider, ISerializer& serializer,
                                              const DataType& type, const std::string& path, bool& mediumFailed);

// Writes `data` to `path`: serialised in memory first, so a value that cannot be written
// leaves the file untouched ("Failed to serialize object to file {0}"); then the file is
// created or emptied, written and, when `durable`, synced to the medium before it is
// closed. A failure of the medium logs "Failed to save file {0}" and may leave the file
// partly written. True when all of it is in the file.
bool Write(IFileSystemDataProvider& provider, ISerializer& serializer, const std::string& path,
           const ISerializableObject& data, bool durable);

// "Unsupported serializer type: {0}", logged; for serializers with neither form.
void LogUnsupportedSerializer(const ISerializer& serializer);
// Logs `message` as an error, then the failure.
void LogFailure(const std::string& message, const std::exception& failure);

} // namespace Cairn::StorageFileIO
