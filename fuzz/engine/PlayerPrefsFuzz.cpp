// Fuzz target for the preferences file: any bytes in "prefs.json" either open as a store
// or are refused (and set aside) without a crash; a store that opened saves to a file that
// opens again with the same values. The folder lives on the in-memory file backend, so no
// run writes or syncs a real file.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/io/FileSystem.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/testing/MemoryFileBackend.h"

namespace {

constexpr const char* FOLDER = "/prefs";

// Installed for the whole process: every file step of the preferences goes to memory.
Engine::MemoryFileBackend& Memory() {
    static Engine::MemoryFileBackend backend;
    return backend;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Engine::Debug::SetSink([](Engine::LogType, const std::string&, const Engine::Object*) {});
    Engine::Files::SetBackend(&Memory());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using Engine::PlayerPrefs;
    // Each input starts from an empty folder (set-aside files of earlier runs included).
    Memory().Clear();
    if (!Engine::Files::CreateDirectory(FOLDER)) std::abort();
    const std::string file = (std::filesystem::path(FOLDER) / PlayerPrefs::FILE_NAME).string();
    if (!Engine::Files::WriteAllText(file, std::string_view(reinterpret_cast<const char*>(data), size))) std::abort();
    if (PlayerPrefs::Open(FOLDER)) {
        const std::string text = PlayerPrefs::GetString("text", "none");
        const int number = PlayerPrefs::GetInt("number", -7);
        PlayerPrefs::SetInt("fuzz_marker", 1);
        PlayerPrefs::Close();
        if (!PlayerPrefs::Open(FOLDER)) std::abort();
        if (PlayerPrefs::GetInt("fuzz_marker") != 1 || PlayerPrefs::GetString("text", "none") != text ||
            PlayerPrefs::GetInt("number", -7) != number)
            std::abort();
    }
    PlayerPrefs::Close();
    return 0;
}
