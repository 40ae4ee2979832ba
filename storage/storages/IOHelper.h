// Files kept under the app's internal storage folder at paths relative to it (the photo
// puzzles among them), through one shared file-system provider.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "storage/storages/CommonFileSystemDataProvider.h"
#include "storage/storages/FileStreams.h"

// Static helpers over sandbox paths (relative to the internal storage folder, never outside
// it). Failures of the medium and refused paths are logged as errors and answered with none
// or false. Main thread only.
class IOHelper {
public:
    IOHelper() = delete;

    // The shared provider, made on first use.
    static Cairn::CommonFileSystemDataProvider& DefaultDataProvider();

    // The internal storage path joined with `sandboxPath`; none (logged) for a path that
    // would leave that folder: an absolute one, one whose ".." steps climb out of it, one
    // naming the folder itself, or one holding a NUL character.
    static std::optional<std::string> GetAbsolutePath(const std::string& sandboxPath);

    // A read stream of the file; none for an empty or refused path or a missing or
    // unreadable file.
    static std::unique_ptr<Cairn::FileInputStream> OpenFile(const std::string& sandboxPath);
    // Creates the file's folders (all missing levels), then creates or empties the file and
    // answers its write stream; none for an empty or refused path or after a logged failure.
    static std::unique_ptr<Cairn::FileOutputStream> CreateFile(const std::string& sandboxPath);
    // False for an empty or refused path.
    static bool FileExists(const std::string& sandboxPath);
    // Nothing for an empty or refused path; a missing file is no failure.
    static void DeleteFile(const std::string& sandboxPath);

private:
    static std::unique_ptr<Cairn::CommonFileSystemDataProvider> _dataProvider;
};
