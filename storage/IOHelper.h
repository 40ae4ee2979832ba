// Files kept under the app's internal storage folder at paths relative to it (the photo
// puzzles among them), through one shared file-system provider.
#pragma once

#include <memory>
#include <string>

#include "storage/CommonFileSystemDataProvider.h"
#include "storage/FileStreams.h"

// Static helpers over sandbox paths (relative to the internal storage folder). Failures of
// the medium are logged as errors and answered with none or false. Main thread only.
class IOHelper {
public:
    IOHelper() = delete;

    // The shared provider, made on first use.
    static Cairn::CommonFileSystemDataProvider& DefaultDataProvider();

    // The internal storage path joined with `sandboxPath` (an absolute sandboxPath stands
    // for itself, as a path join does).
    static std::string GetAbsolutePath(const std::string& sandboxPath);

    // A read stream of the file; none for an empty path or a missing or unreadable file.
    static std::unique_ptr<Cairn::FileInputStream> OpenFile(const std::string& sandboxPath);
    // Creates the file's folders (all missing levels), then creates or empties the file and
    // answers its write stream; none for an empty path or after a logged failure.
    static std::unique_ptr<Cairn::FileOutputStream> CreateFile(const std::string& sandboxPath);
    // False for an empty path.
    static bool FileExists(const std::string& sandboxPath);
    // Nothing for an empty path; a missing file is no failure.
    static void DeleteFile(const std::string& sandboxPath);

private:
    static std::unique_ptr<Cairn::CommonFileSystemDataProvider> _dataProvider;
};
