// Fuzz target for the achievements file: the input becomes the file's only copy, which the
// storage layer reads on the workspace's first use of a fresh start. Reading must not crash;
// a file the BSON reader refuses leaves the first-run statuses (one per definition, at level
// 0); a file it takes keeps its statuses but no null entry. Every kind is then increased and
// reset on what was read, whatever its counters and levels hold. The copies live on the
// in-memory file backend, so no run writes or syncs a real file.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <memory>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/io/FileSystem.h"
#include "engine/runtime/Harness.h"
#include "engine/testing/MemoryFileBackend.h"
#include "framework/host/CairnFoundation.h"
#include "progress/achievements/AchievementsManager.h"
#include "progress/achievements/AchievementsSettings.h"
#include "progress/achievements/AchievementsStatusWorkspace.h"
#include "storage/serialization/ObjectBsonSerializer.h"
#include "storage/storages/StorageFileUtils.h"
#include "storage/storages/StorageFilesDataManager.h"

namespace {

std::unique_ptr<Engine::Harness>& Engine_() {
    static std::unique_ptr<Engine::Harness> harness;
    return harness;
}

// Installed for the whole process: every file step goes to memory.
Engine::MemoryFileBackend& Memory() {
    static Engine::MemoryFileBackend backend;
    return backend;
}

std::string FileId() { return Cairn::StorageFileUtils::GenerateDefaultFileId<AchievementsStatusWorkspace>(); }

std::string FilePath() {
    return (std::filesystem::path(Cairn::CairnFoundation::Instance()->InternalStoragePath()) / (FileId() + ".bson")).string();
}

// Whether the BSON reader takes the bytes as the workspace, and how many non-null statuses
// the list it reads holds.
bool Readable(std::span<const std::uint8_t> bytes, std::size_t& statuses) {
    try {
        std::istringstream stream(std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
        std::shared_ptr<Cairn::ISerializableObject> read =
            Cairn::ObjectBsonSerializer().Deserialize(stream, Cairn::DataType::Of<AchievementsStatusWorkspace>());
        auto* workspace = dynamic_cast<AchievementsStatusWorkspace*>(read.get());
        if (!workspace) return false;
        statuses = 0;
        for (const auto& status : workspace->achievementsStatus)
            if (status) ++statuses;
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool IsFirstRun(const AchievementsStatusWorkspace& workspace) {
    const std::vector<AchievementInfo>& infos = AchievementsSettings::Instance()->achievementsInfos;
    if (workspace.achievementsStatus.size() != infos.size()) return false;
    for (std::size_t i = 0; i < infos.size(); ++i) {
        const AchievementStatus& status = *workspace.achievementsStatus[i];
        if (status.achievementType != infos[i].achievementType || status.currentAchievementLevel != 0 || status.currentValue != 0 ||
            status.previousLevelValue != 0 || status.currentReward != 0 ||
            status.nextValue != infos[i].GetNextValueForCurrentLevel(0))
            return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Engine::Debug::SetSink([](Engine::LogType, const std::string&, const Engine::Object*) {});
    Engine::Debug::SetDebugBuild(false);
    // Made before the harness, so that it outlives the harness at exit.
    Memory();
    Engine_() = std::make_unique<Engine::Harness>();
    Cairn::CairnFoundation::Instance()->RunStage1();
    Engine::Files::SetBackend(&Memory());
    if (!Engine::Files::CreateDirectory(Cairn::CairnFoundation::Instance()->InternalStoragePath())) std::abort();
    AchievementsSettings::Instance()->achievementsInfos = AchievementsSettings::DefaultInfos();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    // A fresh start: every file gone, the cached workspace dropped, then the input as the file.
    Cairn::StorageFilesDataManager& files = Cairn::StorageFilesDataManager::Instance();
    files.DeleteAllFilesAndResetData();
    files.UnloadData(FileId());
    if (!Engine::Files::WriteAllBytes(FilePath(), bytes)) std::abort();

    std::size_t statuses = 0;
    const bool readable = Readable(bytes, statuses);
    AchievementsStatusWorkspace& workspace = AchievementsStatusWorkspace::Instance();
    for (const auto& status : workspace.achievementsStatus)
        if (!status) std::abort();
    if (!readable && !IsFirstRun(workspace)) std::abort();
    if (readable && workspace.achievementsStatus.size() != statuses) std::abort();

    AchievementsManager* manager = AchievementsManager::Instance();
    if (!manager) std::abort();
    for (const AchievementInfo& info : AchievementsSettings::Instance()->achievementsInfos) {
        manager->IncreaseAchievement(info.achievementType);
        manager->ResetAchievementCurrentValue(info.achievementType);
        if (!workspace.AchievementStatusForType(info.achievementType)) std::abort();
    }
    return 0;
}
