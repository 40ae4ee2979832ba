// What a pause costs the storage files: SaveAll of the player file and a play-order file of
// 500 artwork names, with every fsync and with syncs skipped; and the BSON bytes of the same
// two objects made by our serializer beside nlohmann's own to_bson of the same tree.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/app/Application.h"
#include "engine/io/FileSystem.h"
#include "engine/io/PosixFileBackend.h"
#include "engine/runtime/Harness.h"
#include "framework/host/CairnFoundation.h"
#include "framework/host/CairnHostBuilder.h"
#include "storage/savedata/Player.h"
#include "storage/serialization/ObjectSerializer.h"
#include "storage/storages/StorageFileSingleton.h"
#include "storage/storages/StorageFilesDataManager.h"
#include "storage/storages/StoragesManager.h"

namespace {

// A play-order-like file: the names of the catalogue's artworks in the order they come.
class PlayOrder final : public Cairn::StorageFileSingleton<PlayOrder> {
public:
    // ResetToDefault is what fills this list, and DescribeMembers is what hands it to a
    // serializer.
    std::vector<std::string> names;
    // Clears the list first, so a second reset still leaves 500 names instead of adding to the old
    // ones. The pack number is i / 20 in whole numbers, so each pack has 20 names: i = 61 gives
    // "artwork_pack3_61", the same name the player's current artwork uses below.
    void ResetToDefault() override {
        names.clear();
        for (int i = 0; i < 500; ++i) names.push_back("artwork_pack" + std::to_string(i / 20) + "_" + std::to_string(i));
    }
    // Offers the names first and then whatever the base class describes; without the base call its
    // members would be missing from the visit.
    void DescribeMembers(Cairn::MemberVisitor& v) override {
        v("names", names);
        StorageFileSingleton<PlayOrder>::DescribeMembers(v);
    }
};

// The real file system with every sync answered at once, as a device that never syncs.
class NoSyncBackend final : public Engine::FileBackend {
public:
    Engine::IoStatus Open(const std::string& path, Engine::OpenMode mode, Engine::FileHandle& handle) override {
        return Real().Open(path, mode, handle);
    }
    Engine::IoStatus Read(Engine::FileHandle handle, void* buffer, std::size_t size, std::size_t& read) override {
        return Real().Read(handle, buffer, size, read);
    }
    Engine::IoStatus Write(Engine::FileHandle handle, const void* data, std::size_t size, std::size_t& written) override {
        return Real().Write(handle, data, size, written);
    }
    // The one operation that is not forwarded. Writes, closes and renames still reach the real
    // files, so the gap between the two SaveAll benchmarks is the cost of syncing alone.
    Engine::IoStatus Sync(Engine::FileHandle) override { return Engine::IoStatus::Success(); }
    Engine::IoStatus Close(Engine::FileHandle handle) override { return Real().Close(handle); }
    Engine::IoStatus Rename(const std::string& from, const std::string& to, bool replace) override {
        return Real().Rename(from, to, replace);
    }
    Engine::IoStatus Unlink(const std::string& path) override { return Real().Unlink(path); }
    Engine::IoStatus MakeDirectory(const std::string& path) override { return Real().MakeDirectory(path); }
    Engine::IoStatus RemoveDirectory(const std::string& path) override { return Real().RemoveDirectory(path); }
    Engine::IoStatus Stat(const std::string& path, bool followLinks, Engine::FileInfo& info) override {
        return Real().Stat(path, followLinks, info);
    }
    Engine::IoStatus ListDirectory(const std::string& path, std::vector<std::string>& names) override {
        return Real().ListDirectory(path, names);
    }

private:
    // Every forwarded call goes to the same shared backend, so a handle that Open gives out is
    // later read, written and closed by the backend that made it.
    static Engine::FileBackend& Real() { return Engine::PosixFileBackend::Shared(); }
};

// A headless app with both files loaded and changed.
class LoadedFiles {
public:
    // The harness is built by its member initializer before this body runs, so the host and both
    // singletons are created with an engine already in place.
    LoadedFiles() {
        Cairn::CairnFoundation::CreateHost();
        Player& player = Player::Instance();
        player.CurrentArtworkData = {"artwork_pack3_61", 2};
        player.RateUsAppVersion = "1.4.2";
        // Called for its effect alone. The timed loop touches only Player, so this is where the
        // play-order file is brought in before the first SaveAll.
        PlayOrder::Instance();
    }
    ~LoadedFiles() { _harness.reset(); }

private:
    std::unique_ptr<Engine::Harness> _harness = std::make_unique<Engine::Harness>();
};

// Declaration order matters here: the files are loaded before the backend is swapped, and scoped,
// declared last, is destroyed before the noSync object it was given. With sync true, scoped stays
// null and the current backend is used.
void SaveAllBoth(benchmark::State& state, bool sync) {
    LoadedFiles files;
    NoSyncBackend noSync;
    std::unique_ptr<Engine::ScopedFileBackend> scoped;
    if (!sync) scoped = std::make_unique<Engine::ScopedFileBackend>(noSync);
    Cairn::StorageFilesDataManager& cache = Cairn::StorageFilesDataManager::Instance();
    for (auto _ : state) {
        // Gives the player a new value before each save, so no iteration saves the same player
        // twice; the play order's names stay the same throughout.
        ++Player::Instance().PhotoIdx;
        cache.SaveAll();
    }
}

void BM_SaveAll_PlayerAndPlayOrder_Fsync(benchmark::State& state) { SaveAllBoth(state, true); }
BENCHMARK(BM_SaveAll_PlayerAndPlayOrder_Fsync)->Unit(benchmark::kMicrosecond);

void BM_SaveAll_PlayerAndPlayOrder_NoFsync(benchmark::State& state) { SaveAllBoth(state, false); }
BENCHMARK(BM_SaveAll_PlayerAndPlayOrder_NoFsync)->Unit(benchmark::kMicrosecond);

// Both objects made fresh, without any engine: only the serializers run.
struct Objects {
    // The artwork is set after the reset so that the reset cannot overwrite it. RateUsAppVersion
    // keeps its reset value here, unlike in LoadedFiles.
    Objects() {
        player.ResetToDefault();
        player.CurrentArtworkData = {"artwork_pack3_61", 2};
        order.ResetToDefault();
    }
    Player player;
    PlayOrder order;
};

void BM_BsonBytes_ObjectSerializer(benchmark::State& state) {
    Objects objects;
    const Cairn::ObjectSerializer serializer;
    std::size_t bytes = 0;
    for (auto _ : state) {
        std::vector<std::uint8_t> player = serializer.ToBson(objects.player);
        std::vector<std::uint8_t> order = serializer.ToBson(objects.order);
        // Summed over all iterations, because SetBytesProcessed expects the total for the run and
        // divides it by the time itself.
        bytes += player.size() + order.size();
        benchmark::DoNotOptimize(player.data());
        benchmark::DoNotOptimize(order.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(bytes));
}
BENCHMARK(BM_BsonBytes_ObjectSerializer)->Unit(benchmark::kMicrosecond);

// Both trees are built once, before the loop, so only nlohmann's encoding is timed. The time
// ObjectSerializer spends reading the members is left out, though ToBson above includes it.
void BM_BsonBytes_NlohmannToBsonOfTheSameTree(benchmark::State& state) {
    Objects objects;
    const Cairn::ObjectSerializer serializer;
    const nlohmann::ordered_json player = serializer.ToJsonTree(objects.player);
    const nlohmann::ordered_json order = serializer.ToJsonTree(objects.order);
    std::size_t bytes = 0;
    for (auto _ : state) {
        std::vector<std::uint8_t> playerBytes = nlohmann::ordered_json::to_bson(player);
        std::vector<std::uint8_t> orderBytes = nlohmann::ordered_json::to_bson(order);
        bytes += playerBytes.size() + orderBytes.size();
        benchmark::DoNotOptimize(playerBytes.data());
        benchmark::DoNotOptimize(orderBytes.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(bytes));
}
BENCHMARK(BM_BsonBytes_NlohmannToBsonOfTheSameTree)->Unit(benchmark::kMicrosecond);

// Here the tree is built and thrown away inside the loop, so the time covers the whole way from
// object to bytes, as ToBson does. The excess over the previous benchmark is roughly the price of
// the tree. No byte total is kept, so only time is reported.
void BM_BsonBytes_NlohmannTreeBuiltEachTime(benchmark::State& state) {
    Objects objects;
    const Cairn::ObjectSerializer serializer;
    for (auto _ : state) {
        std::vector<std::uint8_t> playerBytes = nlohmann::ordered_json::to_bson(serializer.ToJsonTree(objects.player));
        std::vector<std::uint8_t> orderBytes = nlohmann::ordered_json::to_bson(serializer.ToJsonTree(objects.order));
        benchmark::DoNotOptimize(playerBytes.data());
        benchmark::DoNotOptimize(orderBytes.data());
    }
}
BENCHMARK(BM_BsonBytes_NlohmannTreeBuiltEachTime)->Unit(benchmark::kMicrosecond);

} // namespace
