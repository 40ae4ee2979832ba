// Fuzz target for the older file store's reader: the input becomes the stored copies of one
// file, which are then read through Storage::LoadJson and UserData::Load. The first byte
// says whether a backup copy follows (top bit) and, when it does, how many of the next
// bytes are the active copy (the rest; at most 127); without one, all of them are. Reading
// must not crash or allocate by a forged count or length, both readers must agree, a false
// answer must come with a failed copy, and no copy may be changed or removed by reading.
// The copies live on the in-memory file backend, so no run writes or syncs a real file.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "engine/io/FileSystem.h"
#include "engine/runtime/Harness.h"
#include "engine/testing/MemoryFileBackend.h"
#include "framework/host/CairnFoundation.h"
#include "storage/json/JsonObject.h"
#include "storage/savedata/UserData.h"
#include "storage/storages/Storage.h"

namespace {

constexpr const char* NAME = "fuzz.dat";

std::unique_ptr<Engine::Harness>& Engine_() {
    static std::unique_ptr<Engine::Harness> harness;
    return harness;
}

// Installed for the whole process: every file step of the store goes to memory.
Engine::MemoryFileBackend& Memory() {
    static Engine::MemoryFileBackend backend;
    return backend;
}

void Place(const std::string& path, std::string_view bytes) {
    const auto* first = reinterpret_cast<const std::uint8_t*>(bytes.data());
    if (!Engine::Files::WriteAllBytes(path, std::span(first, bytes.size()))) std::abort();
}

std::string Read(const std::string& path) {
    const std::optional<std::vector<std::uint8_t>> bytes = Engine::Files::ReadAllBytes(path);
    return bytes ? std::string(bytes->begin(), bytes->end()) : std::string("(missing)");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Engine::Debug::SetSink([](Engine::LogType, const std::string&, const Engine::Object*) {});
    // Made before the harness, so that it outlives the harness at exit.
    Memory();
    Engine_() = std::make_unique<Engine::Harness>();
    Cairn::CairnFoundation::Instance()->RunStage1();
    Engine::Files::SetBackend(&Memory());
    if (!Engine::Files::CreateDirectory(Cairn::CairnFoundation::Instance()->InternalStoragePath())) std::abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string_view input(reinterpret_cast<const char*>(data) + 1, size - 1);
    const bool withBackup = (data[0] & 0x80) != 0;
    const std::size_t split = withBackup ? std::min<std::size_t>(data[0] & 0x7F, input.size()) : input.size();
    const std::string activePath = Cairn::Storage::GetFilePath(NAME, Cairn::StorageScope::Active);
    const std::string backupPath = Cairn::Storage::GetFilePath(NAME, Cairn::StorageScope::Backup);
    const std::string active(input.substr(0, split));
    const std::string backup(input.substr(split));
    Place(activePath, active);
    if (!Engine::Files::Delete(backupPath)) std::abort();
    if (withBackup) Place(backupPath, backup);

    int failures = 0;
    const auto failed = [&failures](const std::exception&) { ++failures; };
    auto node = std::make_shared<Cairn::Json::JsonObject>();
    const bool merged = Cairn::Storage::LoadJson(NAME, node.get(), failed, failed);
    // The tree form reads any root kind; it only has to survive the input.
    (void)Cairn::Storage::LoadJson(NAME);
    Cairn::UserData userData(NAME);
    const bool loaded = userData.Load();

    // Both readers agree, and a false answer comes only with a failed copy.
    if (merged != loaded) std::abort();
    if (!merged && failures == 0) std::abort();
    // Reading never changes or removes a copy.
    if (Read(activePath) != active) std::abort();
    if (withBackup && Read(backupPath) != backup) std::abort();
    return 0;
}
