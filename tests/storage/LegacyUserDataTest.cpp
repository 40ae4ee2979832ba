// The older player data file: records written to the store read back into UserData and
// PlayerData, when saves write and when they do not, accessor caches that follow a new
// Load and belong to one file object, a broken file that is neither loaded nor saved over,
// the switches and the sound manager, texts without a value (a none text removes its
// entry), and dates stored as UTC ticks in a zone other than UTC.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "StorageTestSupport.h"
#include "engine/runtime/Harness.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/LogCapture.h"
#include "engine/time/DateTimeZone.h"
#include "framework/core/SoundManager.h"
#include "framework/host/CairnFoundation.h"
#include "storage/json/JsonObject.h"
#include "storage/savedata/PlayerData.h"
#include "storage/storages/Storage.h"

namespace {

using Cairn::PlayerData;
using Cairn::Storage;
using Cairn::UserData;
using StorageTesting::Present;
using StorageTesting::ReadFile;
using StorageTesting::WriteFile;

class LegacyUserDataTest : public ::testing::Test {
protected:
    LegacyUserDataTest() {
        Cairn::CairnFoundation::Instance()->RunStage1();
        folder = Cairn::CairnFoundation::Instance()->InternalStoragePath();
    }
    std::string At(const std::string& file) const { return (std::filesystem::path(folder) / file).string(); }

    // Writes a record of the older format straight through the store.
    static void Record(const std::string& name, const std::function<void(Cairn::Json::JsonObject&)>& fill) {
        auto object = std::make_shared<Cairn::Json::JsonObject>();
        fill(*object);
        Storage::SaveJson(name, object);
    }

    Engine::Harness harness;
    std::string folder;
};

TEST_F(LegacyUserDataTest, StoredRecordsReadIntoPlayerData) {
    Record(PlayerData::DEFAULT_FILENAME, [](Cairn::Json::JsonObject& o) {
        o.SetBooleanToPath("Player.MusicEnabled", false);
        o.SetStringToPath("stats.count", "12");
        o.SetDoubleToPath("stats.ratio", 0.75);
    });
    PlayerData& player = PlayerData::Instance();
    EXPECT_TRUE(player.MusicEnabled()) << "nothing is read before Load";
    ASSERT_TRUE(player.Load());
    EXPECT_FALSE(player.MusicEnabled());
    EXPECT_TRUE(player.SfxEnabled());
    PlayerData::CachedInt32 count("stats.count", 0);
    EXPECT_EQ(count.GetValue(), 12);
    EXPECT_FALSE(count.SetValue(12));
    EXPECT_FALSE(player.Dirty());
    EXPECT_EQ(PlayerData::CachedDouble("stats/ratio", 0.0).GetValue(), 0.75);
    EXPECT_EQ(PlayerData::CachedInt64("stats.missing", 9).GetValue(), 9);
}

TEST_F(LegacyUserDataTest, SavesWriteOnlyWhenLoadedAndDirtyOrForced) {
    UserData data("save.dat");
    data.SetDirty();
    data.Save(true);
    EXPECT_FALSE(Present(At("save.dat"))) << "never loaded: nothing is written";

    ASSERT_TRUE(data.Load());
    UserData::CachedInt32Property level("level", 1);
    EXPECT_TRUE(level.SetValue(data, 3));
    EXPECT_TRUE(data.Dirty());
    data.Save(false);
    EXPECT_FALSE(data.Dirty());
    const std::string first = ReadFile(At("save.dat"));
    data.Save(false);
    EXPECT_FALSE(Present(At("save_old.dat"))) << "clean: nothing written";
    data.Save(true);
    EXPECT_EQ(ReadFile(At("save_old.dat")), first);
    EXPECT_EQ(ReadFile(At("save.dat")), first);
}

TEST_F(LegacyUserDataTest, LoadDropsEveryCachedValue) {
    Record("save.dat", [](Cairn::Json::JsonObject& o) { o.SetInt32ToPath("level", 5); });
    UserData data("save.dat");
    ASSERT_TRUE(data.Load());
    UserData::CachedInt32Property level("level", 0);
    EXPECT_EQ(level.GetValue(data), 5);
    Record("save.dat", [](Cairn::Json::JsonObject& o) { o.SetInt32ToPath("level", 8); });
    ASSERT_TRUE(data.Load());
    EXPECT_EQ(level.GetValue(data), 8);
    // A value set but not saved is gone after a Load, from the data and from the cache.
    EXPECT_TRUE(level.SetValue(data, 20));
    ASSERT_TRUE(data.Load());
    EXPECT_EQ(level.GetValue(data), 8);
    // One accessor over two files keeps them apart.
    UserData other("other.dat");
    EXPECT_EQ(level.GetValue(other), 0);
}

TEST_F(LegacyUserDataTest, CacheBelongsToTheFileObjectNotItsAddress) {
    Record("first.dat", [](Cairn::Json::JsonObject& o) { o.SetInt32ToPath("level", 5); });
    Record("second.dat", [](Cairn::Json::JsonObject& o) { o.SetInt32ToPath("level", 9); });
    UserData::CachedInt32Property level("level", 0);
    UserData::CachedDateTimeProperty stamp("stamp", Engine::DateTime(0, Engine::DateTimeKind::Utc));
    std::optional<UserData> slot;
    slot.emplace("first.dat");
    ASSERT_TRUE(slot->Load());
    const UserData* firstAddress = &*slot;
    EXPECT_EQ(level.GetValue(*slot), 5);
    stamp.SetValue(*slot, Engine::DateTime(1000, Engine::DateTimeKind::Utc));
    // A new file in the same place, loaded as often as the first one was.
    slot.reset();
    slot.emplace("second.dat");
    ASSERT_EQ(&*slot, firstAddress);
    ASSERT_TRUE(slot->Load());
    EXPECT_EQ(level.GetValue(*slot), 9);
    EXPECT_EQ(stamp.GetValue(*slot, Engine::DateTimeKind::Utc).Ticks(), 0);
}

TEST_F(LegacyUserDataTest, NoneTextRemovesItsEntryAndLaterSavesStillWrite) {
    Record("save.dat", [](Cairn::Json::JsonObject& o) {
        o.SetStringToPath("profile.name", "Ada");
        o.SetInt32ToPath("profile.age", 36);
    });
    UserData data("save.dat");
    ASSERT_TRUE(data.Load());
    UserData::CachedStringProperty name("profile.name", std::nullopt);
    EXPECT_TRUE(name.SetValue(data, std::nullopt));
    EXPECT_FALSE(data.Data().OptObject("profile")->GetCollection().ContainsKey("name"));
    EXPECT_NO_THROW(data.Save(false));
    // A later change reaches the file, and the entry is gone from it.
    UserData::CachedInt32Property age("profile.age", 0);
    EXPECT_TRUE(age.SetValue(data, 37));
    EXPECT_NO_THROW(data.Save(false));
    UserData reread("save.dat");
    ASSERT_TRUE(reread.Load());
    EXPECT_EQ(age.GetValue(reread), 37);
    EXPECT_EQ(name.GetValue(reread), std::nullopt);
    EXPECT_FALSE(reread.Data().OptObject("profile")->GetCollection().ContainsKey("name"));
    // None over a missing path (or a missing parent) changes nothing in the data.
    UserData::CachedStringProperty nick("other.nick", std::string("x"));
    EXPECT_TRUE(nick.SetValue(reread, std::nullopt));
    EXPECT_EQ(reread.Data().OptObject("other"), nullptr);
}

TEST_F(LegacyUserDataTest, BrokenFileWithoutBackupIsNeitherLoadedNorSavedOver) {
    WriteFile(At("save.dat"), "\x09garbage");
    Engine::LogCapture log;
    UserData data("save.dat");
    EXPECT_FALSE(data.Load());
    EXPECT_FALSE(data.Loaded());
    EXPECT_TRUE(log.Contains("File 'save.dat' is corrupted"));
    UserData::CachedInt32Property level("level", 4);
    EXPECT_EQ(level.GetValue(data), 4);
    level.SetValue(data, 6);
    data.Save(true);
    EXPECT_EQ(ReadFile(At("save.dat")), "\x09garbage");
    EXPECT_FALSE(Present(At("save_old.dat")));
}

TEST_F(LegacyUserDataTest, MusicSwitchWritesDataAndMutesTheSoundManager) {
    Engine::LogCapture quiet;
    auto* sound = Engine::GameObject::Create("sound")->AddComponent<SoundManager>();
    PlayerData& player = PlayerData::Instance();
    ASSERT_TRUE(player.Load());
    player.SetMusicEnabled(true);
    EXPECT_FALSE(player.Dirty()) << "same value: nothing changes";
    EXPECT_FALSE(sound->MuteMusic());
    player.SetMusicEnabled(false);
    EXPECT_TRUE(player.Dirty());
    EXPECT_TRUE(sound->MuteMusic());
    EXPECT_FALSE(player.Data().OptBooleanFromPath("Player.MusicEnabled", true));
    player.SetSfxEnabled(false);
    EXPECT_TRUE(sound->MuteSfx());
    EXPECT_FALSE(player.Data().OptObject("Player")->OptBoolean("SxfEnabled", true));
}

TEST_F(LegacyUserDataTest, TextsWithoutValueAreReadEachTimeAndResetWritesNothingWhenEqual) {
    PlayerData& player = PlayerData::Instance();
    ASSERT_TRUE(player.Load());
    PlayerData::CachedString name("profile.name", std::nullopt);
    EXPECT_EQ(name.GetValue(), std::nullopt);
    player.Data().SetStringToPath("profile.name", "Ada");
    EXPECT_EQ(name.GetValue(), std::optional<std::string>("Ada")) << "no text was cached";
    EXPECT_TRUE(name.SetValue(std::string("Bo")));
    player.Data().SetStringToPath("profile.name", "changed behind");
    EXPECT_EQ(name.GetValue(), std::optional<std::string>("Bo")) << "a written text is cached";

    PlayerData::CachedSingle volume("volume", 0.5f);
    ASSERT_TRUE(player.Load());
    volume.Reset();
    EXPECT_FALSE(player.Dirty());
}

TEST_F(LegacyUserDataTest, DatesAreStoredAsUtcTicks) {
    // Two hours ahead of UTC, so that local and UTC readings differ.
    Engine::ScopedTimeZone zone("UTC-2");
    constexpr std::int64_t HOUR = 36'000'000'000;
    UserData data("save.dat");
    ASSERT_TRUE(data.Load());
    const Engine::DateTime when(2024, 3, 1, 12, 30, 0, 0, Engine::DateTimeKind::Utc);
    const Engine::DateTime local = when.ToLocalTime();
    ASSERT_EQ(local.Ticks(), when.Ticks() + 2 * HOUR);
    // The default is a local time too: an unset path reads it back as its UTC instant.
    const Engine::DateTime localDefault(2020, 1, 1, 0, 0, 0, 0, Engine::DateTimeKind::Local);
    UserData::CachedDateTimeProperty stamp("stamp", localDefault);
    EXPECT_EQ(stamp.GetValue(data, Engine::DateTimeKind::Utc).Ticks(), localDefault.Ticks() - 2 * HOUR);

    // A local time is stored as the ticks of its UTC instant.
    UserData::CachedDateTimeProperty written("written", Engine::DateTime(0, Engine::DateTimeKind::Utc));
    EXPECT_TRUE(written.SetValue(data, local));
    EXPECT_EQ(data.Data().OptInt64FromPath("written", 0), when.Ticks());
    EXPECT_FALSE(written.SetValue(data, when));
    EXPECT_FALSE(written.SetValue(data, local));
    EXPECT_EQ(written.GetValue(data, Engine::DateTimeKind::Local).Ticks(), local.Ticks());
    EXPECT_EQ(written.GetValue(data, Engine::DateTimeKind::Utc).Ticks(), when.Ticks());
    // Read afresh from the stored ticks, not from the cache.
    UserData::CachedDateTimeProperty reader("written", Engine::DateTime(0, Engine::DateTimeKind::Utc));
    EXPECT_EQ(reader.GetValue(data, Engine::DateTimeKind::Local).Ticks(), local.Ticks());
}

} // namespace
