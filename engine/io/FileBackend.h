// The steps every file operation of the engine is made of, behind one replaceable
// interface. Files (FileSystem.h) composes these steps; tests swap in a backend that
// fails a chosen step to prove a caller survives it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace Engine {

// What went wrong in one step; the callers above only branch on the first three.
enum class IoError : std::uint8_t {
    None,
    NotFound,      // the path (or a folder on it) does not exist
    AlreadyExists, // the step would have replaced something it must not
    Other,         // anything else: permissions, a full disk, a torn medium, an injected fault
};

// The outcome of one step: the kind of error and the system's own code (errno) for messages.
struct IoStatus {
    IoError error = IoError::None;
    int systemCode = 0;

    bool Ok() const { return error == IoError::None; }
    static IoStatus Success() { return {}; }
};

// The kinds of step, used to count calls and to aim injected faults.
enum class FileStep : std::uint8_t {
    Open,
    Read,
    Write,
    Sync,
    Close,
    Rename,
    Unlink,
    MakeDirectory,
    RemoveDirectory,
    Stat,
    ListDirectory,
    Count
};

// The printable name of a step ("open", "fsync", ...), for messages.
const char* FileStepName(FileStep step);

// How Open treats the path.
enum class OpenMode : std::uint8_t {
    Read,            // an existing file, read only
    CreateTruncate,  // created when missing, emptied when present, write only
    CreateExclusive, // created; fails with AlreadyExists when anything is at the path
    Directory,       // an existing folder, opened only so that it can be synced
};

// What a path names; Stat answers it.
enum class FileKind : std::uint8_t { File, Directory, Symlink, Other };

// The facts Stat reports.
struct FileInfo {
    FileKind kind = FileKind::Other;
    std::uint64_t size = 0;
};

// A log-ready line for a failed step: "fsync 'path': Input/output error".
std::string DescribeIoFailure(FileStep step, const std::string& path, const IoStatus& status);

// One open file of a backend; the meaning of the value belongs to the backend.
using FileHandle = std::intptr_t;

// The primitive steps. Implementations report every failure through the returned status
// and never throw for a failure of the medium.
class FileBackend {
public:
    virtual ~FileBackend() = default;

    virtual IoStatus Open(const std::string& path, OpenMode mode, FileHandle& handle) = 0;
    // Reads up to `size` bytes; `read` is 0 at the end of the file.
    virtual IoStatus Read(FileHandle handle, void* buffer, std::size_t size, std::size_t& read) = 0;
    // Writes up to `size` bytes; `written` may come back smaller (a short write) with Ok.
    virtual IoStatus Write(FileHandle handle, const void* data, std::size_t size, std::size_t& written) = 0;
    // Pushes the file's data (or a folder's entries) to the medium.
    virtual IoStatus Sync(FileHandle handle) = 0;
    // Releases the handle whatever the outcome; a failure means buffered data may be lost.
    virtual IoStatus Close(FileHandle handle) = 0;
    // With `replace` the target is replaced atomically; without it an existing target
    // fails the step with AlreadyExists and nothing moves.
    virtual IoStatus Rename(const std::string& from, const std::string& to, bool replace) = 0;
    // Removes a file or a link (never a folder).
    virtual IoStatus Unlink(const std::string& path) = 0;
    // Creates one folder level; an existing entry fails with AlreadyExists.
    virtual IoStatus MakeDirectory(const std::string& path) = 0;
    // Removes one empty folder.
    virtual IoStatus RemoveDirectory(const std::string& path) = 0;
    // With `followLinks` false a link is reported as a link, not as what it points to.
    virtual IoStatus Stat(const std::string& path, bool followLinks, FileInfo& info) = 0;
    // The entry names of a folder, without "." and "..", in no particular order.
    virtual IoStatus ListDirectory(const std::string& path, std::vector<std::string>& names) = 0;
};

} // namespace Engine
