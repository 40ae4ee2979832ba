// Helpers for the resource tests: a scratch resource root added for the length of a test
// (with a headless runtime to own what is loaded), and builders of small image and WAV files.
#pragma once

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

#include "engine/resources/Resources.h"
#include "engine/runtime/Harness.h"

namespace EngineTests {

// A fresh folder registered as the last resource root; removed with its files afterwards.
class ScratchResourceRoot {
public:
    explicit ScratchResourceRoot(const std::string& tag = "root", Engine::RootOrder order = Engine::RootOrder::Last) {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = info ? std::string(info->test_suite_name()) + "." + info->name() : "test";
        for (char& c : name)
            if (c == '/') c = '_';
        _folder = std::filesystem::temp_directory_path() /
                  ("velmora_res_" + std::to_string(::getpid()) + "_" + name + "_" + tag);
        std::filesystem::remove_all(_folder);
        std::filesystem::create_directories(_folder);
        Engine::Resources::AddRoot(_folder.string(), order);
    }
    ~ScratchResourceRoot() {
        Engine::Resources::RemoveRoot(_folder.string());
        std::error_code ignored;
        std::filesystem::remove_all(_folder, ignored);
    }
    ScratchResourceRoot(const ScratchResourceRoot&) = delete;
    ScratchResourceRoot& operator=(const ScratchResourceRoot&) = delete;

    const std::filesystem::path& Folder() const { return _folder; }

    // Writes `contents` at `relative` (with its extension), making folders as needed.
    void Write(const std::string& relative, const std::string& contents) const {
        std::filesystem::path file = _folder / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream out(file, std::ios::binary);
        out.write(contents.data(), static_cast<std::streamsize>(contents.size()));
    }
    void Write(const std::string& relative, const std::vector<std::uint8_t>& bytes) const {
        Write(relative, std::string(bytes.begin(), bytes.end()));
    }

private:
    std::filesystem::path _folder;
};

// Fields of a WAV file under test; every size field can be overridden to build bad files.
struct WavSpec {
    std::uint16_t format = 1;
    std::uint16_t channels = 1;
    std::uint32_t frequency = 22050;
    std::uint16_t bits = 16;
    int blockAlignOverride = -1;
    std::vector<std::uint8_t> samples;
    long long dataSizeOverride = -1;
    bool junkChunkFirst = false;
};

inline void PutU16(std::vector<std::uint8_t>& out, std::uint16_t v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}
inline void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
inline void PutTag(std::vector<std::uint8_t>& out, const char* tag) { out.insert(out.end(), tag, tag + 4); }

inline std::vector<std::uint8_t> BuildWav(const WavSpec& spec) {
    std::vector<std::uint8_t> body;
    PutTag(body, "WAVE");
    if (spec.junkChunkFirst) {
        // An odd-sized chunk the reader must skip, padding byte included.
        PutTag(body, "LIST");
        PutU32(body, 3);
        body.insert(body.end(), {'a', 'b', 'c', 0});
    }
    PutTag(body, "fmt ");
    PutU32(body, 16);
    PutU16(body, spec.format);
    PutU16(body, spec.channels);
    PutU32(body, spec.frequency);
    const std::uint16_t blockAlign = spec.blockAlignOverride >= 0 ? static_cast<std::uint16_t>(spec.blockAlignOverride)
                                                                  : static_cast<std::uint16_t>(spec.channels * spec.bits / 8);
    PutU32(body, spec.frequency * blockAlign);
    PutU16(body, blockAlign);
    PutU16(body, spec.bits);
    PutTag(body, "data");
    PutU32(body, spec.dataSizeOverride >= 0 ? static_cast<std::uint32_t>(spec.dataSizeOverride)
                                            : static_cast<std::uint32_t>(spec.samples.size()));
    body.insert(body.end(), spec.samples.begin(), spec.samples.end());

    std::vector<std::uint8_t> file;
    PutTag(file, "RIFF");
    PutU32(file, static_cast<std::uint32_t>(body.size()));
    file.insert(file.end(), body.begin(), body.end());
    return file;
}

// 16-bit little-endian samples.
inline std::vector<std::uint8_t> Pcm16(std::initializer_list<std::int16_t> values) {
    std::vector<std::uint8_t> out;
    for (std::int16_t v : values) PutU16(out, static_cast<std::uint16_t>(v));
    return out;
}

} // namespace EngineTests
