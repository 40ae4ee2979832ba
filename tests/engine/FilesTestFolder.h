// A scratch folder per test for the file and preference tests: unique to the process and
// the test (ctest runs tests in parallel), removed with everything in it afterwards.
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>
#include <unistd.h>

namespace EngineTests {

// Owns one empty folder for the life of a test.
class FilesTestFolder {
public:
    FilesTestFolder() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = info != nullptr ? std::string(info->test_suite_name()) + "." + info->name() : "test";
        for (char& c : name) {
            if (c == '/') {
                c = '_';
            }
        }
        _root = std::filesystem::temp_directory_path() /
                ("velmora_" + std::to_string(::getpid()) + "_" + name);
        std::filesystem::remove_all(_root);
        std::filesystem::create_directories(_root);
    }
    ~FilesTestFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(_root, ignored);
    }
    FilesTestFolder(const FilesTestFolder&) = delete;
    FilesTestFolder& operator=(const FilesTestFolder&) = delete;

    std::string Root() const { return _root.string(); }
    std::string Path(const std::string& relative) const { return (_root / relative).string(); }

    // Plain std helpers, independent of the code under test.
    static void Write(const std::string& path, const std::string& content) {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << content;
    }
    static std::string Read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    static bool Present(const std::string& path) {
        std::error_code ignored;
        return std::filesystem::exists(std::filesystem::symlink_status(path, ignored));
    }

private:
    std::filesystem::path _root;
};

} // namespace EngineTests
