// Fuzz target for the preferences file: any bytes in "prefs.json" either open as a store
// or are refused (and set aside) without a crash; a store that opened saves to a file that
// opens again with the same values.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/io/FileSystem.h"
#include "engine/prefs/PlayerPrefs.h"

namespace {
std::string g_folder;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Engine::Debug::SetSink([](Engine::LogType, const std::string&, const Engine::Object*) {});
    char pattern[] = "/tmp/velmora-prefs-fuzz-XXXXXX";
    if (!mkdtemp(pattern)) std::abort();
    g_folder = pattern;
    // The folder goes with the process (libFuzzer ends with exit()).
    std::atexit([] {
        std::error_code ignored;
        std::filesystem::remove_all(g_folder, ignored);
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using Engine::PlayerPrefs;
    const std::string file = (std::filesystem::path(g_folder) / PlayerPrefs::FILE_NAME).string();
    if (!Engine::Files::WriteAllText(file, std::string_view(reinterpret_cast<const char*>(data), size))) std::abort();
    if (PlayerPrefs::Open(g_folder)) {
        const std::string text = PlayerPrefs::GetString("text", "none");
        const int number = PlayerPrefs::GetInt("number", -7);
        PlayerPrefs::SetInt("fuzz_marker", 1);
        PlayerPrefs::Close();
        if (!PlayerPrefs::Open(g_folder)) std::abort();
        if (PlayerPrefs::GetInt("fuzz_marker") != 1 || PlayerPrefs::GetString("text", "none") != text ||
            PlayerPrefs::GetInt("number", -7) != number)
            std::abort();
    }
    PlayerPrefs::Close();
    return 0;
}
