// What the catalogue's start-up pays for the artwork state files: loading the ".sav" files
// of 300 artworks of 2,000 polygons each the way the catalogue does (one Load per artwork,
// held on the artwork record), and saving one such file, fsync included.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "artworks/catalogue/ArtworkData.h"
#include "artworks/catalogue/ArtworksLibrary.h"
#include "engine/io/FileSystem.h"
#include "engine/render/Mesh.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/Harness.h"
#include "framework/host/CairnFoundation.h"
#include "storage/savedata/ArtworkStateData.h"

namespace {

constexpr int ARTWORK_COUNT = 300;
constexpr int POLYGON_COUNT = 2000;

std::string ArtworkName(int index) {
    return "artwork_pack" + std::to_string(index / 20) + "_" + std::to_string(index);
}

// The state a player leaves on artwork `index`: the catalogue runs from untouched to
// finished, polygons are filled in a random order (the history), and a few polygons not yet
// in place hold the fraction a drag left them at, so the file carries long float texts too.
ArtworkStateData PlayedRecord(int index, std::mt19937& random) {
    ArtworkStateData record;
    record.name = ArtworkName(index);
    record.Progress.assign(POLYGON_COUNT, 0.0f);

    const int filled = POLYGON_COUNT * index / (ARTWORK_COUNT - 1);
    std::vector<int> order(POLYGON_COUNT);
    std::iota(order.begin(), order.end(), 0);
    std::shuffle(order.begin(), order.end(), random);
    record.History.assign(order.begin(), order.begin() + filled);
    for (const int polygon : record.History) record.Progress[polygon] = 1.0f;

    std::uniform_real_distribution<float> fraction(0.0f, 1.0f);
    std::bernoulli_distribution dragged(0.05);
    for (auto it = order.begin() + filled; it != order.end(); ++it)
        if (filled > 0 && dragged(random)) record.Progress[*it] = fraction(random);

    record.Edited = filled > 0;
    record.SetIsAvailable(true);
    record.SetIsOpen(index % 3 != 2 || filled > 0);
    record.SetIsNew(filled == 0);
    record.SetIsComplete(filled == POLYGON_COUNT);
    record.SetIsSelfComplete(filled == POLYGON_COUNT && index % 2 == 0);
    record.SetIsHardArtwork(index % 7 == 0);
    record.unlockType = index % 5 == 0 ? ArtworkUnlockType::Video : ArtworkUnlockType::Free;
    return record;
}

bool SameRecord(const ArtworkStateData& a, const ArtworkStateData& b) {
    return a.name == b.name && a.Progress == b.Progress && a.Edited == b.Edited && a.History == b.History &&
           a.IsOpen() == b.IsOpen() && a.IsNew() == b.IsNew() && a.IsAvailable() == b.IsAvailable() &&
           a.IsComplete() == b.IsComplete() && a.IsSelfComplete() == b.IsSelfComplete() &&
           a.IsHardArtwork() == b.IsHardArtwork() && a.unlockType == b.unlockType;
}

// A headless engine with a started foundation, a catalogue of the 300 artworks (so a load
// is never refused or answered with a fresh record) and their played states saved through
// the real save path into the harness's temporary folder.
class SavedCatalogue {
public:
    SavedCatalogue() {
        Cairn::CairnFoundation::Instance()->RunStage1();
        _folder = Cairn::CairnFoundation::Instance()->InternalStoragePath();

        // One quad mesh of 2,000 polygons shared by every artwork: six indices per polygon,
        // as the fresh record counts them.
        Engine::Mesh* mesh = Engine::Mesh::Create("bench_mesh");
        mesh->SetVertices({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}});
        std::vector<int> triangles(static_cast<std::size_t>(POLYGON_COUNT) * ArtworkStateData::TRIANGLIES_VERTICLES_COUNT);
        for (std::size_t i = 0; i < triangles.size(); ++i) triangles[i] = static_cast<int>(i % 4);
        mesh->SetTriangles(std::move(triangles));

        _library = Engine::ScriptableObject::CreateInstance<ArtworksLibrary>();
        std::vector<std::unique_ptr<ArtworkData>> artworks;
        for (int i = 0; i < ARTWORK_COUNT; ++i) artworks.push_back(std::make_unique<ArtworkData>(ArtworkName(i), mesh));
        _library->SetArtworks(std::move(artworks));
        Engine::Resources::Register(ArtworksLibrary::ASSET_PATH, _library);

        std::mt19937 random(20240611u);
        for (int i = 0; i < ARTWORK_COUNT; ++i) {
            _records.push_back(PlayedRecord(i, random));
            if (!_records.back().Save()) _failure = "saving " + ArtworkName(i) + " failed";
        }
    }
    ~SavedCatalogue() { Engine::Resources::Register(ArtworksLibrary::ASSET_PATH, nullptr); }
    SavedCatalogue(const SavedCatalogue&) = delete;
    SavedCatalogue& operator=(const SavedCatalogue&) = delete;

    // The catalogue's start-up load: each artwork's file read and held on its record.
    // Answers how many records loaded.
    int LoadAll() const {
        int loaded = 0;
        for (ArtworkData* artwork : _library->GetArtworks()) {
            artwork->SetCachedStateData(ArtworkStateData::Load(artwork->Name()));
            loaded += artwork->HasCachedStateData() ? 1 : 0;
        }
        return loaded;
    }

    // Empty when every file was saved and every loaded record equals what was saved.
    std::string Verify() const {
        if (!_failure.empty()) return _failure;
        if (LoadAll() != ARTWORK_COUNT) return "some state files did not load";
        const std::vector<ArtworkData*> artworks = _library->GetArtworks();
        for (std::size_t i = 0; i < artworks.size(); ++i)
            if (!SameRecord(artworks[i]->CachedStateData(), _records[i])) return "reloaded " + _records[i].name + " differs from the saved record";
        return {};
    }

    std::int64_t FolderBytes() const {
        std::int64_t bytes = 0;
        for (int i = 0; i < ARTWORK_COUNT; ++i)
            if (const auto text = Engine::Files::ReadAllText(_folder + "/" + ArtworkName(i) + ".sav")) bytes += static_cast<std::int64_t>(text->size());
        return bytes;
    }

    const ArtworkStateData& Record(int index) const { return _records[static_cast<std::size_t>(index)]; }

private:
    std::string _folder;
    ArtworksLibrary* _library = nullptr;
    std::vector<ArtworkStateData> _records;
    std::string _failure;
};

// Seconds per unit, so the report reads as the time of one file or one progress value
// (of the measured time, which is wall time below).
benchmark::Counter TimePer(double unitsPerIteration) {
    return benchmark::Counter(unitsPerIteration, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_LoadAllArtworkStates(benchmark::State& state) {
    Engine::Harness harness;
    const SavedCatalogue catalogue;
    if (const std::string failure = catalogue.Verify(); !failure.empty()) {
        state.SkipWithError(failure.c_str());
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(catalogue.LoadAll());
    state.counters["time_per_file"] = TimePer(ARTWORK_COUNT);
    state.counters["time_per_value"] = TimePer(static_cast<double>(ARTWORK_COUNT) * POLYGON_COUNT);
    const std::int64_t bytes = catalogue.FolderBytes();
    state.counters["bytes_per_file"] = static_cast<double>(bytes) / ARTWORK_COUNT;
    state.SetBytesProcessed(state.iterations() * bytes);
}
BENCHMARK(BM_LoadAllArtworkStates)->Unit(benchmark::kMillisecond)->UseRealTime();

// The save of the most varied record: half its polygons filled, some partly dragged.
void BM_SaveOneArtworkState(benchmark::State& state) {
    Engine::Harness harness;
    const SavedCatalogue catalogue;
    const ArtworkStateData& record = catalogue.Record(ARTWORK_COUNT / 2);
    for (auto _ : state)
        if (!record.Save()) {
            state.SkipWithError("saving the record failed");
            break;
        }
    state.counters["time_per_value"] = TimePer(POLYGON_COUNT);
}
// Wall time: the fsync of the atomic write is most of a save and spends no CPU.
BENCHMARK(BM_SaveOneArtworkState)->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace
