/*
 * Models a file system as a sorted map from normalised path to entry, plus a table of open
 * handles. Public steps take the mutex, normalise the path and then work on the map; the private
 * helpers expect the lock to be held and the path to be normalised already. Folder contents are
 * not stored as lists: a folder's members are the keys that begin with its path and a slash, which
 * sorting keeps next to each other. File bytes are shared between entry and handle, so a handle
 * keeps working after its path is renamed, replaced or removed.
 */
#include "engine/testing/MemoryFileBackend.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>

namespace Engine {

namespace {

IoStatus Failure(IoError error, int code) {
    IoStatus status;
    status.error = error;
    status.systemCode = code;
    return status;
}

IoStatus NotFound() { return Failure(IoError::NotFound, ENOENT); }
IoStatus Exists() { return Failure(IoError::AlreadyExists, EEXIST); }
IoStatus Other(int code) { return Failure(IoError::Other, code); }

// The roots are folders without an entry in the map, so they have to be recognised before any
// lookup result is used.
bool IsRoot(const std::string& normal) { return normal.empty() || normal == "/"; }

// The prefix every path inside folder `normal` starts with.
std::string InsidePrefix(const std::string& normal) { return normal.empty() || normal == "/" ? normal : normal + "/"; }

} // namespace

// Brings different spellings to one map key: "saves/./a/../b/" becomes "saves/b", and "." becomes
// the empty relative root. A lone "/" keeps its slash.
std::string MemoryFileBackend::Normal(const std::string& path) {
    std::string normal = std::filesystem::path(path).lexically_normal().string();
    if (normal == ".") return std::string();
    while (normal.size() > 1 && normal.back() == '/') normal.pop_back();
    return normal;
}

// The parent of "a/b" is "a"; for "a" it is the empty string and for "/a" it is "/", both of which
// count as roots.
std::string MemoryFileBackend::ParentOf(const std::string& normal) {
    return std::filesystem::path(normal).parent_path().string();
}

bool MemoryFileBackend::IsDirectory(const std::string& normal) const {
    if (IsRoot(normal)) return true;
    const auto found = _entries.find(normal);
    return found != _entries.end() && found->second.directory;
}

bool MemoryFileBackend::HasChildren(const std::string& normal) const {
    const std::string prefix = InsidePrefix(normal);
    // The first key not below the prefix is a child if there is one. For "a" the search starts at
    // "a/", which skips a sibling such as "a.txt" because '.' sorts before '/'.
    const auto next = _entries.lower_bound(prefix);
    return next != _entries.end() && next->first.compare(0, prefix.size(), prefix) == 0 && next->first != normal;
}

IoStatus MemoryFileBackend::Open(const std::string& path, OpenMode mode, FileHandle& handle) {
    std::lock_guard lock(_mutex);
    if (path.empty()) return NotFound();
    const std::string normal = Normal(path);
    OpenFile file;
    const auto found = _entries.find(normal);
    const bool exists = IsRoot(normal) || found != _entries.end();
    switch (mode) {
    case OpenMode::Read:
        if (!exists) return NotFound();
        // Also catches the roots, for which found may be the end iterator; past this line it
        // points at a real file.
        if (IsDirectory(normal)) return Other(EISDIR);
        file.content = found->second.content;
        break;
    case OpenMode::Directory:
        // An existing file is reported as NotFound too, but with ENOTDIR to tell it from a missing
        // path.
        if (!IsDirectory(normal)) return exists ? Failure(IoError::NotFound, ENOTDIR) : NotFound();
        file.directory = true;
        break;
    case OpenMode::CreateExclusive:
    case OpenMode::CreateTruncate:
        if (exists && mode == OpenMode::CreateExclusive) return Exists();
        if (exists && IsDirectory(normal)) return Other(EISDIR);
        if (exists) {
            // Truncates the shared bytes in place, so handles already open on this file see it
            // shrink as well.
            found->second.content->clear();
            file.content = found->second.content;
        } else {
            // Missing parent folders are not created; they must be made first.
            if (!IsDirectory(ParentOf(normal))) return NotFound();
            Entry entry;
            entry.content = std::make_shared<std::vector<unsigned char>>();
            file.content = entry.content;
            _entries.emplace(normal, std::move(entry));
        }
        file.writable = true;
        break;
    }
    // Numbers only go up, so a closed handle's number is not given to a later file.
    handle = _nextHandle++;
    _open.emplace(handle, std::move(file));
    return IoStatus::Success();
}

IoStatus MemoryFileBackend::Read(FileHandle handle, void* buffer, std::size_t size, std::size_t& read) {
    std::lock_guard lock(_mutex);
    read = 0;
    const auto found = _open.find(handle);
    // Handles are one-way: a writable one cannot be read, and Write refuses the others.
    if (found == _open.end() || found->second.writable) return Other(EBADF);
    // Must come before the content is used, since a folder handle has none.
    if (found->second.directory) return Other(EISDIR);
    OpenFile& file = found->second;
    // Another handle may have truncated the file below this position; the check keeps the unsigned
    // subtraction from wrapping. At the end, the read succeeds with 0 bytes.
    const std::size_t left = file.content->size() > file.position ? file.content->size() - file.position : 0;
    read = std::min(size, left);
    if (read > 0) std::memcpy(buffer, file.content->data() + file.position, read);
    file.position += read;
    return IoStatus::Success();
}

IoStatus MemoryFileBackend::Write(FileHandle handle, const void* data, std::size_t size, std::size_t& written) {
    std::lock_guard lock(_mutex);
    written = 0;
    const auto found = _open.find(handle);
    if (found == _open.end() || !found->second.writable) return Other(EBADF);
    OpenFile& file = found->second;
    // If the file was truncated by another handle, the gap is filled with zeros: at position 8 of
    // an emptied file, a 4-byte write gives 12 bytes, the first 8 zero.
    if (file.content->size() < file.position + size) file.content->resize(file.position + size);
    if (size > 0) std::memcpy(file.content->data() + file.position, data, size);
    file.position += size;
    written = size;
    return IoStatus::Success();
}

IoStatus MemoryFileBackend::Sync(FileHandle handle) {
    std::lock_guard lock(_mutex);
    // There is nothing to flush, so this only checks the handle; folder handles are accepted too.
    return _open.contains(handle) ? IoStatus::Success() : Other(EBADF);
}

IoStatus MemoryFileBackend::Close(FileHandle handle) {
    std::lock_guard lock(_mutex);
    return _open.erase(handle) > 0 ? IoStatus::Success() : Other(EBADF);
}

IoStatus MemoryFileBackend::Rename(const std::string& from, const std::string& to, bool replace) {
    std::lock_guard lock(_mutex);
    if (from.empty() || to.empty()) return NotFound();
    const std::string source = Normal(from);
    const std::string target = Normal(to);
    if (IsRoot(source) || IsRoot(target)) return Other(EBUSY);
    const auto found = _entries.find(source);
    if (found == _entries.end()) return NotFound();
    if (!IsDirectory(ParentOf(target))) return NotFound();
    // Has to precede the lookup of the target, which would find the source itself and erase it as
    // the entry to be replaced.
    if (source == target) return IoStatus::Success();
    const bool sourceIsFolder = found->second.directory;
    // A folder cannot move into itself: "a" to "a/b" is refused, while "a" to "ab" passes because
    // the slash is part of the comparison.
    if (sourceIsFolder && target.compare(0, source.size() + 1, source + "/") == 0) return Other(EINVAL);
    const auto existing = _entries.find(target);
    if (existing != _entries.end()) {
        if (!replace) return Exists();
        if (existing->second.directory != sourceIsFolder) return Other(sourceIsFolder ? ENOTDIR : EISDIR);
        // Only an empty folder may be replaced, so no children of the old target are left to mix
        // with the moved ones.
        if (existing->second.directory && HasChildren(target)) return Other(ENOTEMPTY);
        _entries.erase(existing);
    }
    // The entry and, for a folder, everything inside it take the new name.
    std::vector<std::pair<std::string, Entry>> moved;
    moved.emplace_back(target, std::move(found->second));
    _entries.erase(found);
    const std::string prefix = source + "/";
    for (auto it = _entries.lower_bound(prefix); it != _entries.end() && it->first.compare(0, prefix.size(), prefix) == 0;) {
        // Keeps the part after the old name, slash included: renaming "a" to "b" turns "a/x/y"
        // into "b/x/y".
        moved.emplace_back(target + it->first.substr(source.size()), std::move(it->second));
        it = _entries.erase(it);
    }
    for (auto& [name, entry] : moved) _entries.insert_or_assign(std::move(name), std::move(entry));
    return IoStatus::Success();
}

IoStatus MemoryFileBackend::Unlink(const std::string& path) {
    std::lock_guard lock(_mutex);
    const std::string normal = Normal(path);
    if (IsRoot(normal)) return Other(EISDIR);
    const auto found = _entries.find(normal);
    if (found == _entries.end()) return NotFound();
    if (found->second.directory) return Other(EISDIR);
    // Only the name goes; the bytes live on while a handle still shares them.
    _entries.erase(found);
    return IoStatus::Success();
}

IoStatus MemoryFileBackend::MakeDirectory(const std::string& path) {
    std::lock_guard lock(_mutex);
    if (path.empty()) return NotFound();
    const std::string normal = Normal(path);
    if (IsRoot(normal) || _entries.contains(normal)) return Exists();
    if (!IsDirectory(ParentOf(normal))) return NotFound();
    Entry entry;
    entry.directory = true;
    _entries.emplace(normal, std::move(entry));
    return IoStatus::Success();
}

IoStatus MemoryFileBackend::RemoveDirectory(const std::string& path) {
    std::lock_guard lock(_mutex);
    const std::string normal = Normal(path);
    if (IsRoot(normal)) return Other(EBUSY);
    const auto found = _entries.find(normal);
    if (found == _entries.end()) return NotFound();
    if (!found->second.directory) return Failure(IoError::NotFound, ENOTDIR);
    if (HasChildren(normal)) return Other(ENOTEMPTY);
    _entries.erase(found);
    return IoStatus::Success();
}

// The link flag is ignored because this backend has no links.
IoStatus MemoryFileBackend::Stat(const std::string& path, bool, FileInfo& info) {
    std::lock_guard lock(_mutex);
    if (path.empty()) return NotFound();
    const std::string normal = Normal(path);
    if (IsRoot(normal)) {
        info = FileInfo{FileKind::Directory, 0};
        return IoStatus::Success();
    }
    const auto found = _entries.find(normal);
    if (found == _entries.end()) return NotFound();
    info.kind = found->second.directory ? FileKind::Directory : FileKind::File;
    // A folder's content pointer is null, so its size is given as 0 without touching it.
    info.size = found->second.directory ? 0 : found->second.content->size();
    return IoStatus::Success();
}

IoStatus MemoryFileBackend::ListDirectory(const std::string& path, std::vector<std::string>& names) {
    std::lock_guard lock(_mutex);
    names.clear();
    const std::string normal = Normal(path);
    if (!IsDirectory(normal)) return _entries.contains(normal) ? Failure(IoError::NotFound, ENOTDIR) : NotFound();
    const std::string prefix = InsidePrefix(normal);
    for (auto it = _entries.lower_bound(prefix); it != _entries.end() && it->first.compare(0, prefix.size(), prefix) == 0; ++it) {
        const std::string rest = it->first.substr(prefix.size());
        // Keeps direct children only: listing "a" takes "b" from "a/b" and skips "b/c" from
        // "a/b/c". For the relative root the prefix is empty and matches every key, and the slash
        // test also leaves out absolute paths.
        if (!rest.empty() && rest.find('/') == std::string::npos) names.push_back(rest);
    }
    return IoStatus::Success();
}

void MemoryFileBackend::Clear() {
    std::lock_guard lock(_mutex);
    // The handle table is left alone, so open handles must still be closed.
    _entries.clear();
}

} // namespace Engine
