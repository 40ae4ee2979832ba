/*
 * Runs the artwork catalogue: it loads the asset, prepares the saved states and packs at start-up,
 * and decides which artwork is played next and what a completion changes. A chosen match records
 * its artwork's name; the completion event later reads that name, moves it from the play order to
 * the completed list and saves both. Records are owned by the catalogue's list and handed out as
 * raw pointers, which stay good only while the record is in that list. The event and the progress
 * live in the runtime's service state rather than in the asset, and code that uses the progress
 * must cope with null.
 */
#include "artworks/catalogue/ArtworksLibrary.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "artworks/catalogue/ArtworksLibraryWorkspace.h"
#include "artworks/catalogue/ICatalogueProgress.h"
#include "common/extensions/IListExtensions.h"
#include "engine/resources/FieldVisitor.h"
#include "engine/resources/Resources.h"
#include "engine/resources/SettingsAsset.h"
#include "engine/runtime/ServiceState.h"
#include "engine/time/DateTime.h"
#include "storage/savedata/ArtworkStateData.h"
#include "storage/storages/CustomPlayerPrefs.h"

VELMORA_SETTINGS_TYPE(ArtworksLibrary, "ArtworksLibrary")

namespace {

// Compares byte by byte; the length test comes first because std::equal is given no end for `b`.
// The casts keep a negative char out of std::tolower, where it would be undefined.
bool EqualIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// The artwork list holds records by pointer, so it is walked here rather than by the
// visitor's list support, which copies elements.
void DescribeArtworks(Engine::FieldVisitor& v, std::vector<std::unique_ptr<ArtworkData>>& artworks) {
    // Each successful Enter call is matched by one Leave, and EndList and EndRecord run only after
    // their Begin succeeded; a new early exit must keep these pairs.
    if (!v.EnterField("_artworks")) return;
    std::size_t count = artworks.size();
    if (v.BeginList(count)) {
        if (v.IsReading()) {
            // Reading discards the present records and makes `count` empty ones first, so that the
            // loop below has an object to fill at each index.
            artworks.clear();
            for (std::size_t i = 0; i < count; ++i) artworks.push_back(std::make_unique<ArtworkData>());
        }
        for (std::size_t i = 0; i < artworks.size(); ++i) {
            // A null record is passed over without entering its element; the ones after it keep
            // their own index.
            if (!artworks[i] || !v.EnterElement(i)) continue;
            if (v.BeginRecord()) {
                artworks[i]->Describe(v);
                v.EndRecord();
            }
            v.Leave();
        }
        v.EndList();
    }
    v.Leave();
}

// Whole local calendar days from `from` to `to`.
long long DaysBetween(Engine::DateTime from, Engine::DateTime to) {
    constexpr long long kTicksPerDay = 864'000'000'000LL;
    // Both sides lose their time of day before the subtraction, so 23:50 to 00:10 the next day
    // gives 1 although only twenty minutes passed. The result is negative when `to` lies on an
    // earlier date.
    return (to.Date().Ticks() - from.Date().Ticks()) / kTicksPerDay;
}

} // namespace

ArtworksLibrary::ArtworksLibrary() = default;

ArtworksLibrary::~ArtworksLibrary() = default;

namespace {
// The library the current runtime loaded.
struct LibrarySlot {
    Engine::Ref<ArtworksLibrary> instance;
};
} // namespace

ArtworksLibrary* ArtworksLibrary::Instance() {
    // The handle keeps the asset loaded for the runtime; a fresh runtime loads afresh.
    Engine::Ref<ArtworksLibrary>& instance = Engine::ServiceState<LibrarySlot>().instance;
    // A failed load leaves the handle empty, so the next call tries again.
    if (!instance) instance = Engine::Resources::Load<ArtworksLibrary>(ASSET_PATH);
    return instance.Get();
}

namespace {

// The catalogue's links of the run: the completion event it follows and the progress the
// progress folder registered.
struct CatalogueLinks {
    Engine::Event<> artworkCompleteFully;
    std::unique_ptr<ICatalogueProgress> progress;
};

CatalogueLinks& Links() { return Engine::ServiceState<CatalogueLinks>(); }

} // namespace

Engine::Event<>& ArtworksLibrary::ArtworkCompleteFully() { return Links().artworkCompleteFully; }

void ArtworksLibrary::SetProgress(std::unique_ptr<ICatalogueProgress> progress) { Links().progress = std::move(progress); }

ICatalogueProgress* ArtworksLibrary::Progress() {
    ICatalogueProgress* progress = Links().progress.get();
    // Progress registered without statistics is reported as null, which leaves callers a single
    // test to make.
    return progress && progress->HasStatistics() ? progress : nullptr;
}

void ArtworksLibrary::RegisterStateSource() {
    // The source looks the catalogue up at each call instead of capturing one, so it follows
    // whichever catalogue the runtime has loaded. A name that matches no record yields null.
    ArtworkStateData::SetMissingFileSource([](const std::string& name) -> std::unique_ptr<ArtworkStateData> {
        const ArtworksLibrary* library = Instance();
        const ArtworkData* artwork = library ? library->GetArtworkByName(name) : nullptr;
        return artwork ? ArtworkStateData::Create(artwork->Name(), artwork->Mesh()) : nullptr;
    });
}

void ArtworksLibrary::Describe(Engine::FieldVisitor& v) {
    v("artworkInPack", artworkInPack);
    v("_categories", _categories);
    DescribeArtworks(v, _artworks);
    v("_bundles", _bundles);
    v("tutorialDatas", tutorialDatas);
}

// ---- start-up -------------------------------------------------------------------------

void ArtworksLibrary::Initialize() {
    const bool firstRun = !CustomPlayerPrefs::HasKey(INITIALIZED_KEY);

    auto& completeFully = ArtworkCompleteFully();
    // Keyed by the catalogue, so a second Initialize replaces the subscription; the handle
    // makes a handler of an unloaded catalogue do nothing.
    const Engine::Ref<ArtworksLibrary> self(this);
    const auto handler = Engine::Event<>::DelegateType::Keyed(this, [self] {
        if (ArtworksLibrary* library = self.Get()) library->OnArtworkCompleteFully();
    });
    completeFully.Remove(handler);
    completeFully.Add(handler);

    artworksByPackDict.clear();
    std::vector<ArtworkData*> pack;
    int packNumber = 0;
    int counted = 0;
    for (const auto& owned : _artworks) {
        ArtworkData* artwork = owned.get();
        if (!artwork) continue;
        // Replaces whatever record was held. Should Load give null, the next CachedStateData call
        // creates and saves a fresh one.
        artwork->SetCachedStateData(ArtworkStateData::Load(artwork->Name()));
        if (firstRun) {
            ArtworkStateData& state = artwork->CachedStateData();
            // Seeding copies the authored availability into the saved state. Free artworks start
            // open, Subscribe and Like ones closed and incomplete; the other types keep the open
            // flag their state came with.
            state.SetIsAvailable(artwork->IsAvailableOnStart());
            if (artwork->Type() == ArtworkType::Free) state.SetIsOpen(true);
            if (artwork->Type() == ArtworkType::Subscribe || artwork->Type() == ArtworkType::Like) {
                state.SetIsComplete(false);
                state.SetIsOpen(false);
            }
            state.Save();
        }
        pack.push_back(artwork);
        // Artworks that belong to a bundle or are not available join the current pack without
        // counting towards its size. With artworkInPack 2 and the records A, B (in a bundle), C
        // and D, the others being available, pack 0 closes at C as A, B, C and D goes to pack 1.
        if (!artwork->IsPartOfBundle() && artwork->CachedStateData().IsAvailable()) ++counted;
        if (counted >= artworkInPack) {
            artworksByPackDict[packNumber++] = pack;
            pack.clear();
            counted = 0;
        }
    }
    // The remainder is stored even when it is empty. The map therefore has at least one entry
    // after this pass, and ArtworksByPackDict does not run the pass again.
    artworksByPackDict[packNumber] = pack;

    ICatalogueProgress* statistics = Progress();
    if (statistics) statistics->SetTutorialArtworksCount(static_cast<int>(tutorialDatas.size()));
    if (firstRun) {
        // Written after the loop, so a first run cut short before this point seeds the states
        // again at the next start.
        CustomPlayerPrefs::SetBool(INITIALIZED_KEY, true, true);
    } else {
        UpdateDaysInARow();
    }
    // Must follow UpdateDaysInARow, which compares today with the date stored here; stored
    // earlier, the difference would be 0 and the count would not move.
    if (statistics) statistics->SetLastCurrentDate(Engine::DateTime::Now());
}

void ArtworksLibrary::UpdateDaysInARow() {
    ICatalogueProgress* statistics = Progress();
    if (!statistics) return;
    // Calendar days between the two local dates: the last day of a month and the first of
    // the next are one day apart, two dates a month apart are not.
    const long long days = DaysBetween(statistics->LastCurrentDate(), Engine::DateTime::Now());
    // A second start on the same day gives 0 and changes nothing, and so does a clock set back to
    // an earlier date. A gap of two days or more ends the run.
    if (days == 1) statistics->IncreaseDaysInARow();
    else if (days >= 2) statistics->ResetDaysInARow();
}

const std::map<int, std::vector<ArtworkData*>>& ArtworksLibrary::ArtworksByPackDict() {
    if (artworksByPackDict.empty()) Initialize();
    return artworksByPackDict;
}

ArtworksLibraryWorkspace& ArtworksLibrary::CachedArtworksLibraryWorkspace() {
    if (!cachedArtworksLibraryWorkspace) cachedArtworksLibraryWorkspace = &ArtworksLibraryWorkspace::Instance();
    return *cachedArtworksLibraryWorkspace;
}

// ---- choosing a match -----------------------------------------------------------------

std::unique_ptr<GameplayData> ArtworksLibrary::GetTutorialGameplayData() {
    ICatalogueProgress* statistics = Progress();
    if (!statistics || statistics->IsTutorialComplete()) return nullptr;
    const int completed = statistics->ArtworksCompleteCount();
    // The count must match exactly: with records for 0 and 2 completed artworks, a player who has
    // completed 1 gets no tutorial match here.
    const auto record = std::find_if(tutorialDatas.begin(), tutorialDatas.end(),
                                     [completed](const TutorialData& t) { return t.completeArtworkCount == completed; });
    if (record == tutorialDatas.end()) return nullptr;
    ArtworkData* artwork = GetArtworkByName(record->workName);
    if (!artwork) return nullptr;
    auto data = std::make_unique<GameplayData>();
    data->ArtworkData = artwork;
    // The match gets a newly created state instead of the record held by the artwork.
    data->ArtworkStateData = ArtworkStateData::Create(artwork->Name(), artwork->Mesh());
    data->Tutorial = true;
    data->tutorialStartRotation = record->tutorialStartRotation;
    data->maxAngleOnTutorial = record->maxAngles;
    data->minAngleOnTutorial = record->minAngles;
    // Remembered so that the completion event completes this artwork and not the first one in the
    // play order.
    SetPlayedArtwork(artwork->Name());
    return data;
}

std::unique_ptr<GameplayData> ArtworksLibrary::GetFirstArtworkFromSequence() {
    ArtworkData* artwork = GetFirstAvailableArtwork();
    if (!artwork) return nullptr;
    auto data = std::make_unique<GameplayData>();
    data->ArtworkData = artwork;
    data->ArtworkStateData = ArtworkStateData::Create(artwork->Name(), artwork->Mesh());
    data->Tutorial = false;
    SetPlayedArtwork(artwork->Name());
    return data;
}

ArtworkData* ArtworksLibrary::GetFirstAvailableArtwork() {
    // A reference to the workspace's own list: the names erased below leave the stored order, and
    // the refill shows up in the same variable.
    std::vector<std::string>& sequence = CachedArtworksLibraryWorkspace().CurrentArtworksSequence();
    bool refilled = false;
    while (true) {
        if (sequence.empty()) {
            // Without this flag a catalogue that offers nothing for the refill would keep the loop
            // running for ever.
            if (refilled) return nullptr;
            RandomCurrentSequence();
            refilled = true;
            continue;
        }
        // The artwork found stays at the front of the order. CompleteArtwork takes it out, so
        // asking again before that returns the same one.
        if (ArtworkData* artwork = GetArtworkByName(sequence.front())) return artwork;
        sequence.erase(sequence.begin());
    }
}

void ArtworksLibrary::RandomCurrentSequence() {
    std::vector<ArtworkData*> available;
    // Goes by the authored flag, not the saved state, so artworks completed before come back into
    // the order.
    for (const auto& artwork : _artworks)
        if (artwork && artwork->IsAvailableOnStart()) available.push_back(artwork.get());
    IListExtensions::Shuffle(available);
    std::vector<std::string>& sequence = CachedArtworksLibraryWorkspace().CurrentArtworksSequence();
    sequence.clear();
    for (ArtworkData* artwork : available) sequence.push_back(artwork->Name());
}

void ArtworksLibrary::NotePlayedArtwork(const ArtworkData* artwork) {
    // Compares addresses, not names: a photo's record that shares a catalogue name still counts as
    // outside. So does null.
    const bool ours = artwork && std::any_of(_artworks.begin(), _artworks.end(),
                                             [artwork](const auto& record) { return record.get() == artwork; });
    if (ours) {
        SetPlayedArtwork(artwork->Name());
    } else {
        // The name from an earlier match is dropped too, so that it cannot be completed in place
        // of this one.
        _playedArtworkName.clear();
        _playingOutsideCatalogue = true;
    }
}

void ArtworksLibrary::CompleteFirstArtwork(bool isSkipped) {
    // A photo's match stands in no play order: taking the order's first name would complete
    // an artwork the player has not met.
    if (std::exchange(_playingOutsideCatalogue, false)) return;
    std::string name = std::move(_playedArtworkName);
    // A moved-from string has no guaranteed content. Clearing it makes sure that a second
    // completion does not reuse the name and falls back to the play order.
    _playedArtworkName.clear();
    if (name.empty()) {
        const std::vector<std::string>& sequence = CachedArtworksLibraryWorkspace().CurrentArtworksSequence();
        if (sequence.empty()) return;
        // Copied, because CompleteArtwork erases the entry from this same list.
        name = sequence.front();
    }
    CompleteArtwork(name, isSkipped);
}

void ArtworksLibrary::CompleteArtwork(const std::string& name, bool isSkipped) {
    if (name.empty()) return;
    ArtworksLibraryWorkspace& workspace = CachedArtworksLibraryWorkspace();
    std::vector<std::string>& completed = workspace.CompletedArtworksByPlayer();
    // A skipped artwork leaves the play order below like a completed one, but is not added to the
    // completed list. Names are compared exactly here, unlike in GetArtworkByName.
    if (!isSkipped && std::find(completed.begin(), completed.end(), name) == completed.end()) completed.push_back(name);
    std::vector<std::string>& sequence = workspace.CurrentArtworksSequence();
    const auto found = std::find(sequence.begin(), sequence.end(), name);
    if (found != sequence.end()) sequence.erase(found);
}

void ArtworksLibrary::OnArtworkCompleteFully() {
    // The lists are changed in memory first; saving before this call would store the order with
    // the finished artwork still in it.
    CompleteFirstArtwork(false);
    CachedArtworksLibraryWorkspace().Save();
    // The counters that go with the play order reach the disk with it.
    CustomPlayerPrefs::Save();
}

// ---- reading the catalogue ------------------------------------------------------------

std::vector<ArtworkData*> ArtworksLibrary::GetArtworks() const {
    std::vector<ArtworkData*> artworks;
    artworks.reserve(_artworks.size());
    // Null entries are kept, so positions agree with GetArtworkNum; callers have to test each
    // pointer.
    for (const auto& artwork : _artworks) artworks.push_back(artwork.get());
    return artworks;
}

int ArtworksLibrary::GetArtworkNum(const ArtworkData* artwork) const {
    for (std::size_t i = 0; i < _artworks.size(); ++i)
        if (_artworks[i].get() == artwork) return static_cast<int>(i);
    return -1;
}

ArtworkData* ArtworksLibrary::GetArtworkByName(std::string_view name) const {
    // Name() may store the mesh's name in the record as it goes, so unnamed records are found by
    // their mesh. With two equal names the earlier record wins.
    for (const auto& artwork : _artworks)
        if (artwork && EqualIgnoringCase(artwork->Name(), name)) return artwork.get();
    return nullptr;
}

std::vector<ArtworkData*> ArtworksLibrary::GetArtworksOfCategory(int idx) const {
    std::vector<ArtworkData*> found;
    for (const auto& artwork : _artworks)
        if (artwork && artwork->Category == idx) found.push_back(artwork.get());
    return found;
}

const std::vector<ArtworkData*>& ArtworksLibrary::GetArtworksIsAvailable() {
    // A flag of its own marks the work as done, so an empty result is kept as well.
    // CachedStateData creates and saves a state for an artwork that holds none.
    if (!_availableWorkedOut) {
        _availableWorkedOut = true;
        for (const auto& artwork : _artworks)
            if (artwork && artwork->CachedStateData().IsAvailable()) _getArtworksIsAvailable.push_back(artwork.get());
    }
    return _getArtworksIsAvailable;
}

std::vector<ArtworkData*> ArtworksLibrary::GetArtworksSelfCompleted() const {
    std::vector<ArtworkData*> found;
    for (const auto& artwork : _artworks) {
        if (!artwork) continue;
        // Although this method is const, the call can create and save a state for an artwork that
        // holds none.
        const ArtworkStateData& state = artwork->CachedStateData();
        if (state.IsComplete() && state.IsSelfComplete()) found.push_back(artwork.get());
    }
    return found;
}

int ArtworksLibrary::GetCategoryByName(std::string_view name) const {
    for (std::size_t i = 0; i < _categories.size(); ++i)
        if (_categories[i] == name) return static_cast<int>(i);
    return -1;
}

std::vector<BundleData*> ArtworksLibrary::GetBundles() {
    std::vector<BundleData*> bundles;
    // The pointers lead into the vector itself, so adding or replacing bundles can invalidate
    // them.
    for (BundleData& bundle : _bundles) bundles.push_back(&bundle);
    return bundles;
}

BundleData* ArtworksLibrary::GetBundleByName(std::string_view name) {
    for (BundleData& bundle : _bundles)
        if (bundle.Name == name) return &bundle;
    return nullptr;
}

// ---- editing the catalogue ------------------------------------------------------------

void ArtworksLibrary::SetArtworks(std::vector<std::unique_ptr<ArtworkData>> artworks) { _artworks = std::move(artworks); }

namespace {

// `index` within 0..count, for an insertion into a list of `count` entries.
std::size_t InsertionSlot(int index, std::size_t count) {
    // Negative values are caught before the cast, which would turn -1 into a huge number and so
    // into the end of the list. For a count of 3, -1 gives 0 and 7 gives 3.
    if (index <= 0) return 0;
    return std::min(static_cast<std::size_t>(index), count);
}

} // namespace

void ArtworksLibrary::AddArtwork(std::unique_ptr<ArtworkData> artwork) {
    if (artwork) _artworks.push_back(std::move(artwork));
}

void ArtworksLibrary::InsertArtwork(int idx, std::unique_ptr<ArtworkData> artwork) {
    if (!artwork) return;
    const auto slot = static_cast<std::ptrdiff_t>(InsertionSlot(idx, _artworks.size()));
    _artworks.insert(_artworks.begin() + slot, std::move(artwork));
}

void ArtworksLibrary::MoveArtworkTo(const ArtworkData* artwork, int insertTo) {
    const auto found = std::find_if(_artworks.begin(), _artworks.end(),
                                    [artwork](const std::unique_ptr<ArtworkData>& held) { return held.get() == artwork; });
    // The null test keeps a null argument from matching an empty entry of the list.
    if (artwork == nullptr || found == _artworks.end()) return;
    // Ownership is taken out before the erase, which would otherwise destroy the record. The slot
    // is then counted in the shortened list: in A, B, C, moving A to 1 gives B, A, C.
    std::unique_ptr<ArtworkData> moved = std::move(*found);
    _artworks.erase(found);
    const auto slot = static_cast<std::ptrdiff_t>(InsertionSlot(insertTo, _artworks.size()));
    _artworks.insert(_artworks.begin() + slot, std::move(moved));
}

void ArtworksLibrary::RemoveAllArtworksOfCategory(int idx) {
    // Null entries have no category and stay; CleanUpBrokenRefs removes them.
    std::erase_if(_artworks, [idx](const std::unique_ptr<ArtworkData>& artwork) { return artwork && artwork->Category == idx; });
}

void ArtworksLibrary::MoveCategoryTo(int category, int insertTo) {
    // Only the source index is checked and refused; the target is clamped, so moving X in X, Y, Z
    // to 9 gives Y, Z, X.
    if (category < 0 || static_cast<std::size_t>(category) >= _categories.size()) return;
    std::string moved = std::move(_categories[static_cast<std::size_t>(category)]);
    _categories.erase(_categories.begin() + category);
    const auto slot = static_cast<std::ptrdiff_t>(InsertionSlot(insertTo, _categories.size()));
    _categories.insert(_categories.begin() + slot, std::move(moved));
}

void ArtworksLibrary::DeleteAllDatas() {
    for (const std::unique_ptr<ArtworkData>& artwork : _artworks) {
        if (!artwork) continue;
        artwork->CachedStateData();
        // Deletes by name only: the state held in memory stays with the artwork, and saving it
        // later would write it again.
        ArtworkStateData::Delete(artwork->Name());
    }
}

void ArtworksLibrary::AddCategory(std::string category) {
    // The comparison is case-sensitive, so names that differ only in case are both kept. New names
    // go to the end, which leaves existing category indices unchanged.
    if (std::find(_categories.begin(), _categories.end(), category) == _categories.end()) _categories.push_back(std::move(category));
}

void ArtworksLibrary::CleanUpBrokenRefs() {
    // Erasing a record destroys it together with the state reference it holds; the remaining ones
    // keep their order but may move to a lower index.
    std::erase_if(_artworks, [](const std::unique_ptr<ArtworkData>& artwork) { return !artwork || !artwork->MeshExist(); });
}
