// The player's file under SIGKILL: a child process saves a changing player file as fast as
// it can and is killed at a random moment, 200 times over; after every kill the next load
// gives the newest complete version or the one before it, whole, never the defaults.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <string>

#include "StorageTestSupport.h"
#include "storage/savedata/Player.h"
#include "storage/storages/PlatformFileSystemStorage.h"

namespace {

// Every member that a version sets, so that a mix of two versions shows.
Player PlayerAt(std::int32_t version) {
    Player player;
    player.PhotoIdx = version;
    player.FinishedCount = version * 3;
    player.CompletedArtworks = version % 1000;
    player.SetLightMode(version % 2 == 0);
    player.CurrentArtworkData = {"art_" + std::to_string(version), version % 7};
    // A few kilobytes, so that a version takes more than one small write.
    player.RateUsAppVersion = std::string(3000 + version % 64, static_cast<char>('a' + version % 26));
    player.Version = std::to_string(version);
    player.LastUnlockedDailyBundle = {version, static_cast<std::int64_t>(version) * 1000};
    return player;
}

// The version the player holds when every member agrees on one, else -1.
std::int32_t ConsistentVersion(const Player& player) {
    const std::int32_t v = player.PhotoIdx;
    const Player expected = PlayerAt(v);
    const bool whole = player.FinishedCount == expected.FinishedCount && player.CompletedArtworks == expected.CompletedArtworks &&
                       player.LightMode() == expected.LightMode() && player.CurrentArtworkData.Name == expected.CurrentArtworkData.Name &&
                       player.CurrentArtworkData.Category == expected.CurrentArtworkData.Category &&
                       player.RateUsAppVersion == expected.RateUsAppVersion && player.Version == expected.Version &&
                       player.LastUnlockedDailyBundle.Index == v && player.LastUnlockedDailyBundle.Date == expected.LastUnlockedDailyBundle.Date;
    return whole ? v : -1;
}

// The child: goes on from the version on disk, reporting each version once its save is done.
[[noreturn]] void SaveForever(const Cairn::PlatformFileSystemStorageFileDefinition& definition, int report) {
    Cairn::PlatformFileSystemStorage storage;
    auto loaded = std::dynamic_pointer_cast<Player>(storage.Load(definition));
    if (!loaded) _exit(3);
    std::int32_t version = loaded->PhotoIdx;
    for (;;) {
        ++version;
        if (!storage.Save(definition, PlayerAt(version))) _exit(4);
        if (write(report, &version, sizeof version) != static_cast<ssize_t>(sizeof version)) _exit(5);
    }
}

TEST(PlayerKill, SigkillAtAnyMomentLeavesTheNewestCompleteVersionOrTheOneBefore) {
    StorageTesting::ScratchFolder folder;
    auto definition = StorageTesting::FileOf<Player>(folder.Path("Player_FileId"));
    Cairn::PlatformFileSystemStorage storage;
    ASSERT_TRUE(storage.Save(*definition, PlayerAt(0)));

    const unsigned seed = static_cast<unsigned>(std::chrono::steady_clock::now().time_since_epoch().count());
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> delayMicros(0, 40000);

    std::int32_t onDisk = 0;
    int newestWon = 0;
    for (int round = 0; round < 200; ++round) {
        int pipeEnds[2];
        ASSERT_EQ(pipe(pipeEnds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(pipeEnds[0]);
            SaveForever(*definition, pipeEnds[1]);
        }
        close(pipeEnds[1]);
        usleep(static_cast<useconds_t>(delayMicros(random)));
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped by itself with " << WEXITSTATUS(status) << " in round " << round;

        // The last version the child finished saving (and said so) before it died.
        std::int32_t reported = onDisk;
        std::int32_t value = 0;
        while (read(pipeEnds[0], &value, sizeof value) == static_cast<ssize_t>(sizeof value)) reported = value;
        close(pipeEnds[0]);

        auto loaded = std::dynamic_pointer_cast<Player>(storage.Load(*definition));
        ASSERT_NE(loaded, nullptr) << "no version readable after round " << round;
        const std::int32_t version = ConsistentVersion(*loaded);
        ASSERT_NE(version, -1) << "a mix of versions after round " << round;
        // Its last save may have finished without being reported: then that one is the newest.
        ASSERT_TRUE(version == reported || version == reported + 1)
            << "round " << round << ": loaded " << version << ", last reported " << reported;
        if (version == reported + 1) ++newestWon;
        onDisk = version;
    }
    EXPECT_GT(onDisk, 50) << "the kills should land among many finished saves, not only before the first";
    RecordProperty("unreported_newest", newestWon);
}

} // namespace
