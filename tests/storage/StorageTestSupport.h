// Shared pieces of the storage tests: a scratch folder per test, plain std file helpers
// that do not go through the code under test, and definitions of files in that folder.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/testing/LogCapture.h"
#include "storage/storages/PlatformFileSystemStorageFileDefinition.h"

namespace StorageTesting {

// Owns one empty folder for the life of a test, unique to the process and the test.
class ScratchFolder {
public:
    ScratchFolder() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = info ? std::string(info->test_suite_name()) + "." + info->name() : "storage";
        for (char& c : name) {
            if (c == '/') c = '_';
        }
        _root = std::filesystem::temp_directory_path() / ("velmora_storage_" + std::to_string(::getpid()) + "_" + name);
        std::filesystem::remove_all(_root);
        std::filesystem::create_directories(_root);
    }
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(_root, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    std::string Path(const std::string& relative) const { return (_root / relative).string(); }
    const std::filesystem::path& Root() const { return _root; }

private:
    std::filesystem::path _root;
};

inline std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline std::vector<std::uint8_t> ReadBytes(const std::string& path) {
    const std::string text = ReadFile(path);
    return std::vector<std::uint8_t>(text.begin(), text.end());
}

inline void WriteFile(const std::string& path, const std::string& content) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << content;
}

inline bool Present(const std::string& path) {
    std::error_code ignored;
    return std::filesystem::exists(std::filesystem::symlink_status(path, ignored));
}

// A platform definition of `T` at `path` as it stands (scope None), backup kept; the
// scope warning it logs is swallowed.
template <class T>
std::shared_ptr<Cairn::PlatformFileSystemStorageFileDefinition> FileOf(const std::string& path,
                                                                      Cairn::BackupMode mode = Cairn::BackupMode::KeepPreviousCopy) {
    Engine::LogCapture quiet;
    return std::make_shared<Cairn::PlatformFileSystemStorageFileDefinition>(path, &Cairn::DataType::Of<T>(),
                                                                           Cairn::FileSystemStorageScope::None, mode);
}

} // namespace StorageTesting
