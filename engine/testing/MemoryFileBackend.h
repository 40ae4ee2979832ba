// A file backend that keeps every file and folder in memory, for fuzz targets and tests that
// write, sync and rename files on every run: the steps behave as their POSIX calls do
// (missing folders, existing targets, folders that are not empty), without touching a disk.
#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/io/FileBackend.h"

namespace Engine {

// Files and folders in memory. The root ("/", and "" for relative paths) always exists;
// paths are compared after lexical normalisation (no links). Safe from any thread.
class MemoryFileBackend final : public FileBackend {
public:
    MemoryFileBackend() = default;
    MemoryFileBackend(const MemoryFileBackend&) = delete;
    MemoryFileBackend& operator=(const MemoryFileBackend&) = delete;

    IoStatus Open(const std::string& path, OpenMode mode, FileHandle& handle) override;
    IoStatus Read(FileHandle handle, void* buffer, std::size_t size, std::size_t& read) override;
    IoStatus Write(FileHandle handle, const void* data, std::size_t size, std::size_t& written) override;
    IoStatus Sync(FileHandle handle) override;
    IoStatus Close(FileHandle handle) override;
    IoStatus Rename(const std::string& from, const std::string& to, bool replace) override;
    IoStatus Unlink(const std::string& path) override;
    IoStatus MakeDirectory(const std::string& path) override;
    IoStatus RemoveDirectory(const std::string& path) override;
    IoStatus Stat(const std::string& path, bool followLinks, FileInfo& info) override;
    IoStatus ListDirectory(const std::string& path, std::vector<std::string>& names) override;

    // Drops every file and folder (open handles keep reading and writing the contents they
    // had, which no path reaches any more).
    void Clear();

private:
    // A file's bytes, shared by the path and its open handles, as an inode is.
    using Content = std::shared_ptr<std::vector<unsigned char>>;
    // A path's entry: a folder, or a file with its content.
    struct Entry {
        bool directory = false;
        Content content;
    };
    struct OpenFile {
        Content content;
        std::size_t position = 0;
        bool writable = false;
        bool directory = false;
    };

    static std::string Normal(const std::string& path);
    static std::string ParentOf(const std::string& normal);
    // Whether `normal` is a folder (the root included); the lock is held.
    bool IsDirectory(const std::string& normal) const;
    bool HasChildren(const std::string& normal) const;

    mutable std::mutex _mutex;
    std::map<std::string, Entry> _entries;
    std::map<FileHandle, OpenFile> _open;
    FileHandle _nextHandle = 1;
};

} // namespace Engine
