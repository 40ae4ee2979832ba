// The file backend of a real device: each step is one POSIX call (open, write, fsync,
// rename, ...), retried when a signal interrupts it.
#pragma once

#include "engine/io/FileBackend.h"

namespace Engine {

// The default backend; stateless, so one shared instance serves every thread.
class PosixFileBackend final : public FileBackend {
public:
    // The process-wide instance Files falls back to.
    static PosixFileBackend& Shared();

    IoStatus Open(const std::string& path, OpenMode mode, FileHandle& handle) override;
    IoStatus Read(FileHandle handle, void* buffer, std::size_t size, std::size_t& read) override;
    IoStatus Write(FileHandle handle, const void* data, std::size_t size, std::size_t& written) override;
    IoStatus Sync(FileHandle handle) override;
    IoStatus Close(FileHandle handle) override;
    // Without `replace`: renameat2 with RENAME_NOREPLACE; where the file system lacks it, a
    // hard link and unlink; where that is refused too, a check followed by a plain rename.
    IoStatus Rename(const std::string& from, const std::string& to, bool replace) override;
    IoStatus Unlink(const std::string& path) override;
    IoStatus MakeDirectory(const std::string& path) override;
    IoStatus RemoveDirectory(const std::string& path) override;
    IoStatus Stat(const std::string& path, bool followLinks, FileInfo& info) override;
    IoStatus ListDirectory(const std::string& path, std::vector<std::string>& names) override;
};

} // namespace Engine
