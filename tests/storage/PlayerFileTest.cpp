// The player's file: its exact BSON bytes, the first-run state, the theme event, the clock
// that never goes backwards, members missing from an older file, and the file surviving a
// restart of the app.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "StorageEngineFixture.h"
#include "engine/time/Clock.h"
#include "framework/core/GameAudioAssets.h"
#include "framework/core/SoundManager.h"
#include "storage/storages/PlatformFileSystemStorage.h"

namespace {

using StorageTesting::Present;

// Builds a BSON document byte by byte from the published format: an int32 total length,
// the elements (type byte, key as a C string, value, all little-endian) and a 0 byte.
class BsonBytes {
public:
    // The bits are copied with memcpy because reading a double through an integer pointer is
    // undefined behaviour. Little then puts them out lowest byte first, whatever the byte order of
    // the host.
    BsonBytes& Double(const char* key, double value) {
        std::uint64_t bits;
        std::memcpy(&bits, &value, 8);
        return Element(0x01, key).Little(bits, 8);
    }
    BsonBytes& String(const char* key, const std::string& value) {
        // The length counts the closing 0 byte but not its own four bytes: "Moon" is written as 5
        // 0 0 0, the four letters, then 0.
        Element(0x02, key).Little(value.size() + 1, 4);
        _body.insert(_body.end(), value.begin(), value.end());
        _body.push_back(0);
        return *this;
    }
    BsonBytes& Document(const char* key, const BsonBytes& document) {
        // The nested document goes in whole, with its own length and closing 0. It is copied at
        // this moment, so elements added to it later do not show up here.
        const std::vector<std::uint8_t> bytes = document.Bytes();
        Element(0x03, key);
        _body.insert(_body.end(), bytes.begin(), bytes.end());
        return *this;
    }
    BsonBytes& Bool(const char* key, bool value) {
        Element(0x08, key);
        _body.push_back(value ? 1 : 0);
        return *this;
    }
    BsonBytes& UtcDateTime(const char* key, std::int64_t milliseconds) {
        // The cast keeps the two's complement bits, so times before 1970, which are negative, come
        // out correctly as well.
        return Element(0x09, key).Little(static_cast<std::uint64_t>(milliseconds), 8);
    }
    // A null has no value bytes: the type and the key are the whole element.
    BsonBytes& Null(const char* key) { return Element(0x0A, key); }
    BsonBytes& Int32(const char* key, std::int32_t value) {
        return Element(0x10, key).Little(static_cast<std::uint32_t>(value), 4);
    }
    BsonBytes& Int64(const char* key, std::int64_t value) {
        return Element(0x12, key).Little(static_cast<std::uint64_t>(value), 8);
    }

    std::vector<std::uint8_t> Bytes() const {
        // The 5 is the four length bytes plus the closing 0, so an empty document is 5 0 0 0 0.
        // The builder itself is not changed, and Bytes can be called again after more elements.
        const std::uint32_t total = static_cast<std::uint32_t>(_body.size() + 5);
        std::vector<std::uint8_t> bytes{static_cast<std::uint8_t>(total), static_cast<std::uint8_t>(total >> 8),
                                        static_cast<std::uint8_t>(total >> 16), static_cast<std::uint8_t>(total >> 24)};
        bytes.insert(bytes.end(), _body.begin(), _body.end());
        bytes.push_back(0);
        return bytes;
    }

private:
    // Writes only the type and the key. The caller must append the value straight after it, before
    // another element begins.
    BsonBytes& Element(std::uint8_t type, const char* key) {
        _body.push_back(type);
        _body.insert(_body.end(), key, key + std::strlen(key));
        _body.push_back(0);
        return *this;
    }
    // Appends the lowest bytes first: 2 in four bytes is 02 00 00 00, and an Int32 of -1 is FF FF
    // FF FF. At most 8 bytes may be asked for, since shifting a 64-bit value by 64 or more is
    // undefined.
    BsonBytes& Little(std::uint64_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) _body.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
        return *this;
    }

    // The elements only; the length and the closing 0 are added by Bytes.
    std::vector<std::uint8_t> _body;
};

const Engine::DateTime MAY_FIRST = Engine::DateTime(2024, 5, 1, 9, 0, 0, 0, Engine::DateTimeKind::Utc);
// MAY_FIRST in milliseconds since 1970, written as a literal so that the expected bytes do not
// rely on the engine's own date conversion.
constexpr std::int64_t MAY_FIRST_MS = 1714554000000LL;

TEST(PlayerFormat, GoldenBytes_OneDocumentWithEveryMemberInOrderAndItsDeclaredType) {
    // The clock is replaced before the player exists, so the "utc" member can only take the fixed
    // time.
    Engine::ManualClock clock(MAY_FIRST);
    Engine::ScopedClock scoped(clock);
    Player player;
    // Comes before the assignments because it would undo some of them, such as the sound effect
    // switch and CompletedArtworks.
    player.ResetToDefault();
    player.SetSfxEnabled(false);
    player.GameIsRated = true;
    player.RateUsCounter = 3;
    player.CurrentArtworkData = {"Moon", 2};
    player.FinishedCount = 5;
    player.CompletedArtworks = 4;
    player.PhotoIdx = 7;
    player.SetLightMode(false);
    player.LastUnlockedDailyBundle = {1, 20240501};
    player.Version = "1.2";

    // Members not assigned above appear with their default values. The unset RateUsAppVersion is
    // still written, as a null, and ImportLevel is a float stored as a double; 0.5 is exact in
    // both. Index and Date show the two integer widths side by side.
    const std::vector<std::uint8_t> expected =
        BsonBytes()
            .UtcDateTime("utc", MAY_FIRST_MS)
            .Bool("bgm", true)
            .Bool("sfx", false)
            .Bool("ttc", true)
            .Bool("hts", true)
            .Bool("EcoMode", false)
            .Int32("SharedCount", 0)
            .Bool("GameIsRated", true)
            .Int32("RateUsCounter", 3)
            .Null("RateUsAppVersion")
            .Bool("TutorialIsShown", false)
            .Document("CurrentArtworkData", BsonBytes().String("Name", "Moon").Int32("Category", 2))
            .Int32("FinishedCount", 5)
            .Int32("CompletedArtworks", 4)
            .Double("ImportLevel", 0.5)
            .Int32("ActiveCamera", -1)
            .Int32("PhotoIdx", 7)
            .Bool("_lightMode", false)
            .Document("LastUnlockedDailyBundle", BsonBytes().Int32("Index", 1).Int64("Date", 20240501))
            .String("Version", "1.2")
            .String("storageFileVersion", "default")
            .Bytes();

    StorageTesting::ScratchFolder folder;
    // The path is given without an extension; the storage adds .bson, as the read below shows.
    auto definition = StorageTesting::FileOf<Player>(folder.Path("Player_FileId"));
    Cairn::PlatformFileSystemStorage storage;
    ASSERT_TRUE(storage.Save(*definition, player));
    EXPECT_EQ(StorageTesting::ReadBytes(folder.Path("Player_FileId.bson")), expected);

    // Load returns a base pointer, and the cast gives null if the loaded object is not a Player.
    auto back = std::dynamic_pointer_cast<Player>(storage.Load(*definition));
    ASSERT_NE(back, nullptr);
    EXPECT_FALSE(back->SfxEnabled());
    EXPECT_FALSE(back->LightMode());
    EXPECT_EQ(back->CurrentArtworkData.Name, "Moon");
    EXPECT_EQ(back->LastUnlockedDailyBundle.Date, 20240501);
    EXPECT_EQ(back->Version, "1.2");
    EXPECT_FALSE(back->RateUsAppVersion.has_value());
    EXPECT_EQ(back->SafeUtcNow(), MAY_FIRST);
}

TEST(PlayerFormat, OlderFile_MembersItLacksKeepTheConstructorValuesNotTheFirstRunOnes) {
    // Holds two known members with values unlike the defaults, plus "Retired", which is not among
    // the player's members and must not stop the load.
    const std::vector<std::uint8_t> older = BsonBytes().Bool("bgm", false).Int32("PhotoIdx", 9).String("Retired", "x").Bytes();
    StorageTesting::ScratchFolder folder;
    // Built from a pair of iterators because the bytes contain zeros, where a C string would end.
    StorageTesting::WriteFile(folder.Path("Player_FileId.bson"), std::string(older.begin(), older.end()));
    auto definition = StorageTesting::FileOf<Player>(folder.Path("Player_FileId"));
    auto loaded = std::dynamic_pointer_cast<Player>(Cairn::PlatformFileSystemStorage().Load(*definition));
    ASSERT_NE(loaded, nullptr);
    EXPECT_FALSE(loaded->BgmEnabled());
    EXPECT_EQ(loaded->PhotoIdx, 9);
    EXPECT_EQ(loaded->ImportLevel, 0.5f);
    EXPECT_EQ(loaded->ActiveCamera, -1);
    EXPECT_TRUE(loaded->LightMode());
}

class PlayerFile : public StorageTesting::StorageEngineFixture {
protected:
    // Subscribing here, before a test asks for the player, lets the event raised after loading be
    // counted.
    PlayerFile() { CountThemeEvents(); }

    // The event lives with the runtime: the new app is listened to as well.
    void Restart() {
        StorageEngineFixture::Restart();
        CountThemeEvents();
    }

    void CountThemeEvents() {
        Player::LightModeChanged() += Engine::Event<>::DelegateType::Keyed(this, [this] { ++themeEvents; });
    }

    // Loading raises the event too, so tests that look at later changes set this back to 0 first.
    int themeEvents = 0;
    // Declared before scopedClock, which refers to it. Members are destroyed in reverse order, so
    // the scope ends while the clock still exists.
    Engine::ManualClock clock{MAY_FIRST};
    Engine::ScopedClock scopedClock{clock};
};

TEST_F(PlayerFile, FirstStart_SwitchesOnLightThemeAndTheClockOfCreationWrittenAtTheFirstPause) {
    Player& player = Player::Instance();
    EXPECT_TRUE(player.BgmEnabled());
    EXPECT_TRUE(player.SfxEnabled());
    EXPECT_TRUE(player.TapticEnabled);
    EXPECT_TRUE(player.HintsEnabled);
    EXPECT_TRUE(player.LightMode());
    EXPECT_EQ(player.ImportLevel, 0.5f);
    EXPECT_EQ(player.ActiveCamera, -1);
    EXPECT_EQ(themeEvents, 1) << "raised right after loading";
    EXPECT_FALSE(Present(InternalFile("Player_FileId.bson")));

    // The first start alone writes nothing; the pause is what puts the player into the file.
    PauseAndResume();
    ASSERT_TRUE(Present(InternalFile("Player_FileId.bson")));
    Restart();
    // The clock reading of the first start came back from the file: a device clock set back
    // a day does not move SafeUtcNow before it.
    clock.SetUtcNow(MAY_FIRST - Engine::TimeSpan::FromDays(1));
    EXPECT_EQ(Player::Instance().SafeUtcNow(), MAY_FIRST);
}

TEST_F(PlayerFile, LightMode_RaisesOnlyOnAChangeAndStoresTheValueWithoutSubscribersToo) {
    Player& player = Player::Instance();
    // Drops the event that came with loading. The theme is already light, so setting it to true
    // again must leave the count at 0.
    themeEvents = 0;
    player.SetLightMode(true);
    EXPECT_EQ(themeEvents, 0);
    player.SetLightMode(false);
    EXPECT_EQ(themeEvents, 1);
    EXPECT_FALSE(player.LightMode());

    // With no subscriber left, going from dark to light is still a real change and the value must
    // be stored.
    Player::LightModeChanged().Clear();
    player.SetLightMode(true);
    EXPECT_TRUE(player.LightMode());
}

TEST_F(PlayerFile, SafeUtcNow_HoldsTheLatestReadingWhileTheDeviceClockIsBehindIt) {
    Player& player = Player::Instance();
    // This reading becomes the lower limit. Two days back still answers MAY_FIRST, and only a
    // clock five seconds past it moves the answer on.
    EXPECT_EQ(player.SafeUtcNow(), MAY_FIRST);
    clock.SetUtcNow(MAY_FIRST - Engine::TimeSpan::FromDays(2));
    EXPECT_EQ(player.SafeUtcNow(), MAY_FIRST);
    clock.SetUtcNow(MAY_FIRST + Engine::TimeSpan::FromSeconds(5));
    EXPECT_EQ(player.SafeUtcNow(), MAY_FIRST + Engine::TimeSpan::FromSeconds(5));
}

TEST_F(PlayerFile, SettingsAndProgress_SurviveARestartOfTheApp) {
    Player& player = Player::Instance();
    player.SetBgmEnabled(false);
    player.TapticEnabled = false;
    player.EcoMode = true;
    player.SetLightMode(false);
    player.CurrentArtworkData = {"Lighthouse", 3};
    player.ImportLevel = 0.75f;
    player.PhotoIdx = 12;
    player.RateUsAppVersion = "2.0";
    // There is no separate pause here, so the values have to reach the file as part of the
    // restart.
    Restart();

    // Must come before Instance, which loads the file and raises the event; the 1 checked at the
    // end is that event.
    themeEvents = 0;
    Player& again = Player::Instance();
    // player refers to the object from before the restart, so only its address is used from here
    // on.
    EXPECT_NE(&again, &player);
    EXPECT_FALSE(again.BgmEnabled());
    EXPECT_TRUE(again.SfxEnabled());
    EXPECT_FALSE(again.TapticEnabled);
    EXPECT_TRUE(again.EcoMode);
    EXPECT_FALSE(again.LightMode());
    EXPECT_EQ(again.CurrentArtworkData.Name, "Lighthouse");
    EXPECT_EQ(again.CurrentArtworkData.Category, 3);
    EXPECT_EQ(again.ImportLevel, 0.75f);
    EXPECT_EQ(again.PhotoIdx, 12);
    EXPECT_EQ(again.RateUsAppVersion, "2.0");
    EXPECT_EQ(themeEvents, 1);
}

// A sound manager that wakes after the player's file was loaded (a later scene's, or one made
// again) starts with the player's switches, not with both channels playing.
TEST_F(PlayerFile, ASoundManagerMadeAfterTheFileTakesTheSwitches) {
    struct Case {
        bool music, sfx;
    };
    // Covers all four combinations. Both switches are set in each round, so nothing carries over
    // from the file the previous round left.
    for (const Case c : {Case{false, true}, Case{true, false}, Case{false, false}, Case{true, true}}) {
        SCOPED_TRACE(testing::Message() << "music " << c.music << ", sfx " << c.sfx);
        Player& player = Player::Instance();
        player.SetBgmEnabled(c.music);
        player.SetSfxEnabled(c.sfx);
        Restart();
        // Loads the player's file before the sound manager is made, which is the order this test
        // is about. No switch is set after that point, so the manager has to pick up the stored
        // values itself.
        ASSERT_EQ(Player::Instance().BgmEnabled(), c.music);
        ASSERT_NE(RegisterGameAudioAssets(), nullptr);
        SoundManager* sound = CreateGameSoundManager();
        ASSERT_NE(sound, nullptr);
        EXPECT_EQ(sound->MuteMusic(), !c.music);
        EXPECT_EQ(sound->MuteSfx(), !c.sfx);
        // Compares two conditions: the music volume is 0 exactly when the music switch is off.
        EXPECT_EQ(sound->GetVolume(SoundManager::BGM_VOLUME) == 0.0f, !c.music);
        // Destroyed at once, so that the next round's restart begins without this manager.
        Engine::Object::DestroyImmediate(sound->GetGameObject());
    }
}

TEST_F(PlayerFile, ResetToDefault_PutsBackTheFirstRunValuesAndKeepsTheRest) {
    Player& player = Player::Instance();
    player.SetSfxEnabled(false);
    player.EcoMode = true;
    player.CompletedArtworks = 9;
    player.FinishedCount = 9;
    player.ImportLevel = 0.1f;
    player.SetLightMode(false);
    // Moves the time on so that the reading after the reset differs from the one at creation.
    clock.Advance(Engine::TimeSpan::FromMinutes(3));
    // Clears the event raised by loading and the one from SetLightMode(false). The reset leaves
    // the theme dark, so it must raise none.
    themeEvents = 0;
    player.ResetToDefault();
    EXPECT_TRUE(player.SfxEnabled());
    EXPECT_FALSE(player.EcoMode);
    EXPECT_EQ(player.CompletedArtworks, 0);
    // FinishedCount keeps its 9 although CompletedArtworks goes back to 0: the reset does not
    // cover every counter.
    EXPECT_EQ(player.FinishedCount, 9);
    EXPECT_EQ(player.ImportLevel, 0.5f);
    EXPECT_FALSE(player.LightMode());
    EXPECT_EQ(themeEvents, 0);
    EXPECT_EQ(player.SafeUtcNow(), MAY_FIRST + Engine::TimeSpan::FromMinutes(3));
}

} // namespace
