// Plain file operations on the device's file system, through the engine's file seam.
// Serves the platform storage files, the artwork state files and IOHelper.
#pragma once

#include "storage/storages/IDataProvider.h"

namespace Cairn {

// Stateless; every failure of the medium throws IOException with the system's reason.
class CommonFileSystemDataProvider final : public IHierarhicalFileSystemDataProvider {
public:
    bool FileExists(const std::string& path) override;
    std::unique_ptr<FileOutputStream> CreateFile(const std::string& path) override;
    std::unique_ptr<FileInputStream> OpenFile(const std::string& path) override;
    void DeleteFile(const std::string& path) override;
    void CopyFile(const std::string& src, const std::string& dst) override;
    void MoveFile(const std::string& src, const std::string& dst) override;
    bool DirectoryExists(const std::string& path) override;
    void CreateDirectory(const std::string& path) override;
    void DeleteDirectory(const std::string& path) override;
    void ReplaceFile(const std::string& src, const std::string& dst) override;
    void SyncDirectory(const std::string& path) override;
};

} // namespace Cairn
