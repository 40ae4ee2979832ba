/*
 * Builds whole-file and folder operations out of the small steps of a FileBackend. A failed step
 * ends the operation with false or an empty optional, and NoteFailure leaves the reason in a
 * per-thread message. Methods that open a file fetch the backend once and keep to it until the
 * close, because a handle has meaning only for the backend that made it. Path resolving and
 * FindNamed go to std::filesystem directly, so a swapped backend does not affect them. The order
 * of steps matters most in WriteAtomically and SetAside.
 */
#include "engine/io/FileSystem.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <filesystem>

#include "engine/io/PosixFileBackend.h"

namespace Engine {

namespace {

// Null stands for the shared POSIX backend. The pointer is not owned, so an installed backend must
// live until it is replaced and no operation still uses it.
std::atomic<FileBackend*> g_backend{nullptr};

// One message per thread, so threads do not overwrite each other's. Nothing here clears it: after
// a success it still holds the text of an earlier failure.
thread_local std::string t_lastError;

constexpr std::size_t CHUNK_SIZE = 64 * 1024;
constexpr std::size_t FIRST_READ_SIZE = 4 * 1024;

std::string TwoPaths(const std::string& from, const std::string& to) {
    // Reads as "rename 'from' -> 'to'" once the step name and quotes are put around it.
    return from + "' -> '" + to;
}

// A bare name such as "save.txt" has an empty parent, which cannot be opened as a folder; "."
// names the current one instead.
std::string ParentFolder(const std::string& path) {
    std::filesystem::path parent = std::filesystem::path(path).parent_path();
    return parent.empty() ? std::string(".") : parent.string();
}

// Only a view of the text, with no copy, so the text must outlive the span.
std::span<const std::uint8_t> AsBytes(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// Closes a handle on a path that already failed; the first failure is the one reported.
void CloseQuietly(FileBackend& backend, FileHandle handle) { (void)backend.Close(handle); }

// Leaves the last error alone, since for the yes/no questions built on it a missing path is an
// answer and not a failure.
std::optional<FileInfo> StatOf(const std::string& path, bool followLinks) {
    if (path.empty()) {
        return std::nullopt;
    }
    FileInfo info;
    if (!Files::Backend().Stat(path, followLinks, info).Ok()) {
        return std::nullopt;
    }
    return info;
}

} // namespace

void Files::NoteFailure(FileStep step, const std::string& path, const IoStatus& status) {
    t_lastError = DescribeIoFailure(step, path, status);
}

// The path must exist, as canonical follows every link on it. `problem` is written only on
// failure.
std::optional<std::string> Files::CanonicalPath(const std::string& path, std::string& problem) {
    std::error_code error;
    const std::filesystem::path canonical = std::filesystem::canonical(std::filesystem::path(path), error);
    if (error) {
        problem = error.message();
        return std::nullopt;
    }
    return canonical.string();
}

// Unlike CanonicalPath this accepts a path whose tail does not exist: the existing part is
// resolved and the rest is appended. If that fails, the path is only tidied as text, so "a/../b"
// becomes "b" without a look at the disk.
std::string Files::ResolvedPath(const std::string& path) {
    std::error_code error;
    const std::filesystem::path resolved = std::filesystem::weakly_canonical(std::filesystem::path(path), error);
    return error ? std::filesystem::path(path).lexically_normal().string() : resolved.string();
}

std::vector<std::string> Files::FindNamed(const std::string& root, const std::string& name, bool directories) {
    namespace fs = std::filesystem;
    std::vector<fs::path> found;
    std::error_code error;
    fs::recursive_directory_iterator it(root, fs::directory_options::skip_permission_denied, error), end;
    // An error in the walk ends it, and what was found so far is still returned. A root that
    // cannot be opened gives an empty list.
    for (; !error && it != end; it.increment(error)) {
        // Kept apart from `error`, so one entry whose type cannot be read is passed over without
        // ending the walk.
        std::error_code typeError;
        const bool matchesKind = directories ? it->is_directory(typeError) : it->is_regular_file(typeError);
        if (matchesKind && it->path().filename().string() == name) found.push_back(it->path());
    }
    // The walk's order is unspecified; sorting makes the result the same on each run.
    std::sort(found.begin(), found.end());
    std::vector<std::string> paths;
    paths.reserve(found.size());
    for (const fs::path& path : found) paths.push_back(path.string());
    return paths;
}

const std::string& Files::LastError() { return t_lastError; }

FileBackend& Files::Backend() {
    // The acquire pairs with the release in SetBackend, so a thread that sees a new backend also
    // sees it fully built.
    FileBackend* backend = g_backend.load(std::memory_order_acquire);
    return backend != nullptr ? *backend : PosixFileBackend::Shared();
}

FileBackend* Files::SetBackend(FileBackend* backend) {
    // Returns what was installed before, which is null when the default was in use; handing that
    // null back restores the default.
    return g_backend.exchange(backend, std::memory_order_acq_rel);
}

void Files::ResetBackend() { SetBackend(nullptr); }

bool Files::Exists(const std::string& path) {
    // Links are followed, so a link to a file counts as a file and a dangling link does not exist.
    const std::optional<FileInfo> info = StatOf(path, true);
    return info && info->kind == FileKind::File;
}

bool Files::DirectoryExists(const std::string& path) {
    const std::optional<FileInfo> info = StatOf(path, true);
    return info && info->kind == FileKind::Directory;
}

std::optional<std::uint64_t> Files::FileSize(const std::string& path) {
    if (path.empty()) {
        return std::nullopt;
    }
    FileInfo info;
    if (IoStatus status = Backend().Stat(path, true, info); !status.Ok()) {
        NoteFailure(FileStep::Stat, path, status);
        return std::nullopt;
    }
    if (info.kind != FileKind::File) {
        t_lastError = "'" + path + "' is not a regular file";
        return std::nullopt;
    }
    return info.size;
}

std::optional<FileWriter> Files::CreateOrTruncate(const std::string& path) {
    if (path.empty()) {
        return std::nullopt;
    }
    FileBackend& backend = Backend();
    FileHandle handle = 0;
    const IoStatus status = backend.Open(path, OpenMode::CreateTruncate, handle);
    if (!status.Ok()) {
        NoteFailure(FileStep::Open, path, status);
        return std::nullopt;
    }
    return FileWriter(backend, handle, path);
}

bool Files::Delete(const std::string& path) {
    if (path.empty()) {
        return false;
    }
    const IoStatus status = Backend().Unlink(path);
    // The goal is that the path is gone, so a file that was never there counts as deleted.
    if (status.Ok() || status.error == IoError::NotFound) {
        return true;
    }
    NoteFailure(FileStep::Unlink, path, status);
    return false;
}

bool Files::Copy(const std::string& from, const std::string& to) {
    if (from.empty() || to.empty()) {
        return false;
    }
    FileBackend& backend = Backend();
    FileInfo info;
    if (IoStatus status = backend.Stat(from, true, info); !status.Ok() || info.kind != FileKind::File) {
        // The Stat may have worked and shown a folder; a status of Other with code 0 then stands
        // in, and the message ends in "failed".
        NoteFailure(FileStep::Stat, from, status.Ok() ? IoStatus{IoError::Other, 0} : status);
        return false;
    }
    FileHandle source = 0;
    if (IoStatus status = backend.Open(from, OpenMode::Read, source); !status.Ok()) {
        NoteFailure(FileStep::Open, from, status);
        return false;
    }
    FileHandle target = 0;
    // An existing target is refused, never overwritten. This return must not unlink `to`, because
    // the file there is not the copy's own.
    if (IoStatus status = backend.Open(to, OpenMode::CreateExclusive, target); !status.Ok()) {
        NoteFailure(FileStep::Open, to, status);
        CloseQuietly(backend, source);
        return false;
    }

    FileWriter writer(backend, target, to);
    std::vector<std::uint8_t> buffer(CHUNK_SIZE);
    bool ok = true;
    for (;;) {
        std::size_t got = 0;
        if (IoStatus status = backend.Read(source, buffer.data(), buffer.size(), got); !status.Ok()) {
            NoteFailure(FileStep::Read, from, status);
            ok = false;
            break;
        }
        // Only a read of 0 bytes means the end; a shorter read than asked for just goes round
        // again.
        if (got == 0) {
            break;
        }
        if (!writer.Write(std::span(buffer.data(), got))) {
            ok = false;
            break;
        }
    }
    CloseQuietly(backend, source);
    // Close stands first so that it runs even after a failed write. Its own failure fails the copy
    // too, as buffered data may be lost.
    ok = writer.Close() && ok;
    // The exclusive open proved that this call created `to`, so removing the partial copy cannot
    // destroy an older file.
    if (!ok) {
        (void)backend.Unlink(to);
    }
    return ok;
}

bool Files::Move(const std::string& from, const std::string& to) {
    if (from.empty() || to.empty()) {
        return false;
    }
    FileBackend& backend = Backend();
    FileInfo info;
    // Links are not followed, so a link is moved itself and its target stays. Folders are refused.
    if (IoStatus status = backend.Stat(from, false, info); !status.Ok() || info.kind == FileKind::Directory) {
        NoteFailure(FileStep::Stat, from, status.Ok() ? IoStatus{IoError::Other, 0} : status);
        return false;
    }
    // Without replace an existing target fails the step and nothing moves; Files::Rename is the
    // one that overwrites.
    if (IoStatus status = backend.Rename(from, to, false); !status.Ok()) {
        NoteFailure(FileStep::Rename, TwoPaths(from, to), status);
        return false;
    }
    return true;
}

bool Files::Rename(const std::string& from, const std::string& to) {
    if (from.empty() || to.empty()) {
        return false;
    }
    if (IoStatus status = Backend().Rename(from, to, true); !status.Ok()) {
        NoteFailure(FileStep::Rename, TwoPaths(from, to), status);
        return false;
    }
    return true;
}

// Shifts the kept copies up by one and renames the file to the free first slot. If DAMAGED_KEPT
// were 3, .damaged.2 would be deleted, .damaged.1 would become .damaged.2, .damaged would become
// .damaged.1, and the file would become .damaged.
std::optional<std::string> Files::SetAside(const std::string& path) {
    if (path.empty()) {
        return std::nullopt;
    }
    const std::string base = path + ".damaged";
    const auto slot = [&](int index) { return index == 0 ? base : base + "." + std::to_string(index); };
    // Oldest first, so every rename lands on a free name.
    if (!Delete(slot(DAMAGED_KEPT - 1))) {
        return std::nullopt;
    }
    for (int index = DAMAGED_KEPT - 2; index >= 0; --index) {
        if (Exists(slot(index)) && !Rename(slot(index), slot(index + 1))) {
            return std::nullopt;
        }
    }
    if (!Rename(path, base)) {
        return std::nullopt;
    }
    const std::string folder = std::filesystem::path(path).parent_path().string();
    // The result is not checked: the file has already been renamed, so the caller gets its new
    // name even if the folder could not be synced.
    FsyncDirectory(folder.empty() ? std::string(".") : folder);
    return base;
}

bool Files::CreateDirectory(const std::string& path) {
    if (path.empty()) {
        return false;
    }
    FileBackend& backend = Backend();
    FileInfo info;
    IoStatus status = backend.Stat(path, true, info);
    if (status.Ok()) {
        if (info.kind == FileKind::Directory) {
            return true;
        }
        NoteFailure(FileStep::MakeDirectory, path, IoStatus{IoError::AlreadyExists, EEXIST});
        return false;
    }
    if (status.error != IoError::NotFound) {
        NoteFailure(FileStep::Stat, path, status);
        return false;
    }
    // "a/b/" names the same folder as "a/b"; its parent is "a".
    std::filesystem::path own(path);
    if (!own.has_filename()) {
        own = own.parent_path();
    }
    // Missing parents are made first by recursion. It stops at an existing folder, at an empty
    // parent (for "a") and at a root, which is its own parent.
    const std::filesystem::path parent = own.parent_path();
    if (!parent.empty() && parent != own && !CreateDirectory(parent.string())) {
        return false;
    }
    status = backend.MakeDirectory(path);
    if (status.Ok()) {
        return true;
    }
    // Another thread or process may have made it in between.
    if (status.error == IoError::AlreadyExists && DirectoryExists(path)) {
        return true;
    }
    NoteFailure(FileStep::MakeDirectory, path, status);
    return false;
}

// Empties the folder depth first and then removes it. The first real failure stops the work, and
// entries deleted before it stay deleted.
bool Files::DeleteDirectory(const std::string& path) {
    if (path.empty()) {
        return false;
    }
    FileBackend& backend = Backend();
    FileInfo info;
    // Links must not be followed here or for the entries below, or the deletion would go on into
    // folders outside this tree.
    IoStatus status = backend.Stat(path, false, info);
    if (status.error == IoError::NotFound) {
        return true;
    }
    if (!status.Ok()) {
        NoteFailure(FileStep::Stat, path, status);
        return false;
    }
    if (info.kind == FileKind::Symlink) {
        // A link to a folder goes, not what it points at.
        status = backend.Unlink(path);
        if (!status.Ok() && status.error != IoError::NotFound) {
            NoteFailure(FileStep::Unlink, path, status);
            return false;
        }
        return true;
    }
    if (info.kind != FileKind::Directory) {
        NoteFailure(FileStep::RemoveDirectory, path, IoStatus{IoError::Other, ENOTDIR});
        return false;
    }
    std::vector<std::string> names;
    if (status = backend.ListDirectory(path, names); !status.Ok()) {
        NoteFailure(FileStep::ListDirectory, path, status);
        return false;
    }
    for (const std::string& name : names) {
        const std::string child = (std::filesystem::path(path) / name).string();
        FileInfo childInfo;
        status = backend.Stat(child, false, childInfo);
        // Something else may remove an entry after it was listed; gone is what was wanted, so the
        // loop goes on.
        if (status.error == IoError::NotFound) {
            continue;
        }
        if (!status.Ok()) {
            NoteFailure(FileStep::Stat, child, status);
            return false;
        }
        if (childInfo.kind == FileKind::Directory) {
            if (!DeleteDirectory(child)) {
                return false;
            }
        } else if (status = backend.Unlink(child); !status.Ok() && status.error != IoError::NotFound) {
            NoteFailure(FileStep::Unlink, child, status);
            return false;
        }
    }
    status = backend.RemoveDirectory(path);
    if (!status.Ok() && status.error != IoError::NotFound) {
        NoteFailure(FileStep::RemoveDirectory, path, status);
        return false;
    }
    return true;
}

std::optional<std::vector<std::uint8_t>> Files::ReadAllBytes(const std::string& path) {
    if (path.empty()) {
        return std::nullopt;
    }
    FileBackend& backend = Backend();
    FileHandle handle = 0;
    if (IoStatus status = backend.Open(path, OpenMode::Read, handle); !status.Ok()) {
        NoteFailure(FileStep::Open, path, status);
        return std::nullopt;
    }
    std::vector<std::uint8_t> data;
    for (;;) {
        // Small files (most are) zero only a little room: the chunk grows with what was read.
        const std::size_t used = data.size();
        // The chunk equals what was read so far, kept between 4 KiB and 64 KiB. With full reads
        // the chunks are 4, 4, 8, 16, 32 and 64 KiB, then 64 KiB each time.
        const std::size_t chunk = std::clamp<std::size_t>(used, FIRST_READ_SIZE, CHUNK_SIZE);
        data.resize(used + chunk);
        std::size_t got = 0;
        if (IoStatus status = backend.Read(handle, data.data() + used, chunk, got); !status.Ok()) {
            NoteFailure(FileStep::Read, path, status);
            CloseQuietly(backend, handle);
            return std::nullopt;
        }
        // Cuts off the room that the read did not fill, so `used` is again the true length in the
        // next round.
        data.resize(used + got);
        if (got == 0) {
            break;
        }
    }
    // Everything was read; a complaint from close cannot change that.
    CloseQuietly(backend, handle);
    return data;
}

std::optional<std::string> Files::ReadAllText(const std::string& path) {
    std::optional<std::vector<std::uint8_t>> bytes = ReadAllBytes(path);
    if (!bytes) {
        return std::nullopt;
    }
    std::size_t start = 0;
    // Drops a leading UTF-8 byte-order mark so that it does not show up as part of the text.
    // ReadAllBytes keeps it.
    if (bytes->size() >= 3 && (*bytes)[0] == 0xEF && (*bytes)[1] == 0xBB && (*bytes)[2] == 0xBF) {
        start = 3;
    }
    return std::string(reinterpret_cast<const char*>(bytes->data()) + start, bytes->size() - start);
}

bool Files::WriteAllBytes(const std::string& path, std::span<const std::uint8_t> bytes) {
    // The old content is gone from this point on, so a later failure leaves a partial file.
    // WriteAtomically keeps the old file until the new one is complete.
    std::optional<FileWriter> writer = CreateOrTruncate(path);
    if (!writer) {
        return false;
    }
    const bool written = writer->Write(bytes);
    return writer->Close() && written;
}

bool Files::WriteAllText(const std::string& path, std::string_view text) {
    return WriteAllBytes(path, AsBytes(text));
}

// The temporary file sits in the same folder as the target, because a rename can replace a file in
// one step only within one file system.
std::string Files::TempPathFor(const std::string& path) { return path + ".tmp"; }

// Writes a temporary file, syncs and closes it, renames it over the target and then syncs the
// folder. A failure before the rename leaves the old target untouched.
bool Files::WriteAtomically(const std::string& path, std::span<const std::uint8_t> bytes) {
    if (path.empty()) {
        return false;
    }
    FileBackend& backend = Backend();
    const std::string temp = TempPathFor(path);
    auto dropTemp = [&] { (void)backend.Unlink(temp); };

    FileHandle handle = 0;
    if (IoStatus status = backend.Open(temp, OpenMode::CreateTruncate, handle); !status.Ok()) {
        NoteFailure(FileStep::Open, temp, status);
        // A leftover of an earlier crash may be what stood in the way.
        dropTemp();
        return false;
    }
    FileWriter writer(backend, handle, temp);
    // The sync has to come before the rename; otherwise a crash could leave the final name on a
    // file whose data never reached the medium.
    if (!writer.Write(bytes) || !writer.Sync()) {
        writer.Close();
        dropTemp();
        return false;
    }
    if (!writer.Close()) {
        dropTemp();
        return false;
    }
    if (IoStatus status = backend.Rename(temp, path, true); !status.Ok()) {
        NoteFailure(FileStep::Rename, TwoPaths(temp, path), status);
        dropTemp();
        return false;
    }
    // The rename itself lasts through a crash only once the folder is synced. False here means
    // that this is not certain, though the new file is already in place.
    return FsyncDirectory(ParentFolder(path));
}

bool Files::WriteAtomically(const std::string& path, std::string_view text) {
    return WriteAtomically(path, AsBytes(text));
}

// Opens the path only to sync it. The first failing step is the one reported, and a failed close
// counts as well, since it can mean lost data.
bool Files::SyncPath(const std::string& path, bool directory) {
    if (path.empty()) {
        return false;
    }
    FileBackend& backend = Backend();
    FileHandle handle = 0;
    IoStatus status = backend.Open(path, directory ? OpenMode::Directory : OpenMode::Read, handle);
    if (!status.Ok()) {
        NoteFailure(FileStep::Open, path, status);
        return false;
    }
    status = backend.Sync(handle);
    if (!status.Ok()) {
        NoteFailure(FileStep::Sync, path, status);
        CloseQuietly(backend, handle);
        return false;
    }
    status = backend.Close(handle);
    if (!status.Ok()) {
        NoteFailure(FileStep::Close, path, status);
        return false;
    }
    return true;
}

bool Files::FsyncFile(const std::string& path) { return SyncPath(path, false); }

bool Files::FsyncDirectory(const std::string& path) { return SyncPath(path, true); }

std::optional<std::vector<std::string>> Files::ListFiles(const std::string& folder, std::string_view extension) {
    if (folder.empty()) {
        return std::nullopt;
    }
    FileBackend& backend = Backend();
    std::vector<std::string> names;
    if (IoStatus status = backend.ListDirectory(folder, names); !status.Ok()) {
        NoteFailure(FileStep::ListDirectory, folder, status);
        return std::nullopt;
    }
    // "csv" and ".csv" both become ".csv"; an empty extension lets all files through.
    std::string wanted;
    if (!extension.empty()) {
        // Appended in place: a literal joined to a temporary trips GCC 12's -Wrestrict at -O3.
        if (extension.front() != '.') {
            wanted.push_back('.');
        }
        wanted.append(extension);
    }
    // The backend lists names in no set order, so they are sorted to give callers a stable result.
    std::sort(names.begin(), names.end());
    std::vector<std::string> files;
    for (const std::string& name : names) {
        const std::filesystem::path child = std::filesystem::path(folder) / name;
        // Only the part from the last dot is compared, and case matters: "a.tar.gz" matches "gz"
        // but not "tar.gz" or "GZ".
        if (!wanted.empty() && child.extension().string() != wanted) {
            continue;
        }
        FileInfo info;
        // Folders are left out, and so are entries that Stat fails on, such as dangling links;
        // neither makes the listing fail.
        if (backend.Stat(child.string(), true, info).Ok() && info.kind == FileKind::File) {
            files.push_back(child.string());
        }
    }
    return files;
}

// Installs the backend for all threads, not just this one, and remembers the one before. Nested
// scopes must end in reverse order, or an outer one's end is undone by an inner one restoring what
// it saved.
ScopedFileBackend::ScopedFileBackend(FileBackend& backend) : _previous(Files::SetBackend(&backend)) {}

ScopedFileBackend::~ScopedFileBackend() { Files::SetBackend(_previous); }

} // namespace Engine
