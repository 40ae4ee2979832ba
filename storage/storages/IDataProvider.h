// The media the storages reach through: a file system (flat or with folders) or a
// key-value store of strings.
#pragma once

#include <memory>
#include <string>

#include "storage/storages/FileStreams.h"

namespace Cairn {

// Marker of every data provider.
class IDataProvider {
public:
    virtual ~IDataProvider() = default;
};

// Files by path. Failures of the medium throw IOException.
class IFileSystemDataProvider : public IDataProvider {
public:
    virtual bool FileExists(const std::string& path) = 0;
    // Creates or empties the file and opens it for writing.
    virtual std::unique_ptr<FileOutputStream> CreateFile(const std::string& path) = 0;
    virtual std::unique_ptr<FileInputStream> OpenFile(const std::string& path) = 0;
    // A file that is not there is no failure.
    virtual void DeleteFile(const std::string& path) = 0;
    // Fails when anything is at `dst`.
    virtual void CopyFile(const std::string& src, const std::string& dst) = 0;
    // Fails when anything is at `dst`.
    virtual void MoveFile(const std::string& src, const std::string& dst) = 0;
};

// A file system with folders.
class IHierarhicalFileSystemDataProvider : public IFileSystemDataProvider {
public:
    virtual bool DirectoryExists(const std::string& path) = 0;
    // Creates every missing level.
    virtual void CreateDirectory(const std::string& path) = 0;
    // Deletes the folder with everything in it.
    virtual void DeleteDirectory(const std::string& path) = 0;
    // Moves `src` onto `dst` in one atomic step, replacing the file at `dst` if any.
    virtual void ReplaceFile(const std::string& src, const std::string& dst) = 0;
    // Makes the entries of the folder (created, moved, deleted files) durable.
    virtual void SyncDirectory(const std::string& path) = 0;
};

// Strings by key.
class IKeyValueDataProvider : public IDataProvider {
public:
    virtual bool ContainsKey(const std::string& key) = 0;
    // Whether the key was there.
    virtual bool Remove(const std::string& key) = 0;
    virtual bool TryGetValue(const std::string& key, std::string& value) = 0;
    // Writes the store to its medium, where it has one.
    virtual void Save() = 0;
    // Indexer read; what a missing key gives is the provider's own rule.
    virtual std::string Get(const std::string& key) = 0;
    // Indexer write.
    virtual void Set(const std::string& key, const std::string& value) = 0;
};

} // namespace Cairn
