// File helpers every layer above the engine uses for files: existence tests, copies and
// moves that never overwrite, whole-file reads and writes, atomic replacement, and path
// queries. Every operation answers false or none on failure instead of throwing; all but
// the read-only path queries go through the current FileBackend, so tests can make any
// single step fail.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/io/FileBackend.h"
#include "engine/io/FileWriter.h"

namespace Engine {

// Static facade over the current file backend. Paths are UTF-8 strings; an empty path
// is always a failure. Safe to call from any thread (the backend switch is not: tests
// swap it while no other thread does file work).
class Files {
public:
    // A regular file (links followed). False for folders.
    static bool Exists(const std::string& path);
    static bool DirectoryExists(const std::string& path);
    // The size in bytes of the regular file at `path` (links followed); none, LastError
    // telling why, when there is none or the system cannot say.
    static std::optional<std::uint64_t> FileSize(const std::string& path);

    // Creates the file or empties an existing one and opens it for writing.
    static std::optional<FileWriter> CreateOrTruncate(const std::string& path);

    // Removes a file. A file that is not there is no failure (true); a folder is (false).
    static bool Delete(const std::string& path);
    // Copies a regular file. Fails, touching nothing, when anything exists at `to`; a
    // copy that fails halfway removes the partial target.
    static bool Copy(const std::string& from, const std::string& to);
    // Moves a file. Fails, touching nothing, when anything exists at `to` or `from` is
    // a folder.
    static bool Move(const std::string& from, const std::string& to);
    // Renames, atomically replacing whatever file is at `to`.
    static bool Rename(const std::string& from, const std::string& to);

    // Moves a file that could not be read out of the way before anything is written over it:
    // it becomes "<path>.damaged", the one set aside before that "<path>.damaged.1", and so
    // on up to DAMAGED_KEPT files, the oldest dropped. The folder is synced afterwards.
    // Answers the new path, or none (LastError tells why) with the file left where it was.
    static std::optional<std::string> SetAside(const std::string& path);
    static constexpr int DAMAGED_KEPT = 3;

    // Creates the folder and every missing level above it; an existing folder is fine.
    static bool CreateDirectory(const std::string& path);
    // Deletes a folder with everything in it, without following links out of it. A folder
    // that is not there is no failure; a file at the path is.
    static bool DeleteDirectory(const std::string& path);

    // The whole file as UTF-8 text; a leading UTF-8 byte-order mark is dropped.
    static std::optional<std::string> ReadAllText(const std::string& path);
    // Creates or truncates and writes the text (no byte-order mark). Not atomic: a
    // failure may leave the file partly written.
    static bool WriteAllText(const std::string& path, std::string_view text);
    static std::optional<std::vector<std::uint8_t>> ReadAllBytes(const std::string& path);
    // As WriteAllText, for bytes.
    static bool WriteAllBytes(const std::string& path, std::span<const std::uint8_t> bytes);

    // Replaces the file's content so that a crash or a failure at any point leaves either
    // the old content or the new one, never a mix: the bytes go to TempPathFor(path) in
    // the same folder, which is synced, closed and renamed over the target, and then the
    // folder is synced. A failure before the rename removes the temporary file and leaves
    // the old file as it was. A failure to sync the folder after the rename answers false
    // although the new content is already in place (it may not survive a power loss).
    // The folder must exist.
    static bool WriteAtomically(const std::string& path, std::span<const std::uint8_t> bytes);
    static bool WriteAtomically(const std::string& path, std::string_view text);
    // The temporary file WriteAtomically uses for `path`.
    static std::string TempPathFor(const std::string& path);

    static bool FsyncFile(const std::string& path);
    static bool FsyncDirectory(const std::string& path);

    // Full paths of the regular files directly in `folder`, sorted by name. With an
    // extension ("sav" or ".sav", compared exactly) only files that end in it.
    static std::optional<std::vector<std::string>> ListFiles(const std::string& folder,
                                                             std::string_view extension = {});

    // Path queries the system answers itself, outside the backend (they only read).

    // `path` made absolute with every link, "." and ".." resolved; none, with the system's
    // reason in `problem`, when it or a folder on it does not exist.
    static std::optional<std::string> CanonicalPath(const std::string& path, std::string& problem);
    // `path` with links, "." and ".." resolved as far as it exists and the rest lexically
    // normalised; only normalised when the system cannot resolve it.
    static std::string ResolvedPath(const std::string& path);
    // Every entry named `name` at any depth below `root` that is a folder (`directories`) or
    // else a regular file, links followed, in path order whatever order the system lists a
    // folder in. Folders that may not be read are skipped; a walk that fails ends with what it
    // found; a missing root gives none.
    static std::vector<std::string> FindNamed(const std::string& root, const std::string& name, bool directories);

    // What the last failed operation on this thread ran into, for log lines
    // ("rename 'a.tmp' -> 'a': Input/output error"). Unchanged by successes.
    static const std::string& LastError();

    // The backend in use.
    static FileBackend& Backend();
    // Installs a backend (null: the POSIX one) and answers the one installed before
    // (null when that was the POSIX default). The caller keeps ownership.
    static FileBackend* SetBackend(FileBackend* backend);
    static void ResetBackend();

private:
    friend class FileWriter;
    static void NoteFailure(FileStep step, const std::string& path, const IoStatus& status);
    static bool SyncPath(const std::string& path, bool directory);
};

// Installs a backend for the life of the scope and puts the previous one back.
class ScopedFileBackend {
public:
    explicit ScopedFileBackend(FileBackend& backend);
    ~ScopedFileBackend();
    ScopedFileBackend(const ScopedFileBackend&) = delete;
    ScopedFileBackend& operator=(const ScopedFileBackend&) = delete;

private:
    FileBackend* _previous;
};

} // namespace Engine
