// The catalogue of artworks: the settings asset "Library/ArtworksLibrary" with every artwork
// record, the categories, the bundles and the tutorial records; its start-up pass (saved
// states, first-run seeding, packs, days in a row); and the choice of the next match from
// the tutorial or the stored play order.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "artworks/catalogue/ArtworkData.h"
#include "artworks/catalogue/BundleData.h"
#include "artworks/catalogue/GameplayData.h"
#include "artworks/catalogue/TutorialData.h"
#include "engine/core/Event.h"
#include "engine/resources/ScriptableObject.h"

class ArtworksLibraryWorkspace;
class ICatalogueProgress;

// The catalogue settings asset; holds its artwork records in catalogue order.
class ArtworksLibrary : public Engine::ScriptableObject {
public:
    // The resource path the catalogue asset is loaded from.
    static constexpr const char* ASSET_PATH = "Library/ArtworksLibrary";
    // The preference that marks that the artwork states were seeded.
    static constexpr const char* INITIALIZED_KEY = "initialized_key";

    ArtworksLibrary();
    ~ArtworksLibrary() override;

    // The catalogue asset, loaded from the resources on first use and kept for the whole
    // run; null when the resources hold none.
    static ArtworksLibrary* Instance();

    // Lets the save files make the fresh state record of a catalogue artwork whose file is
    // missing (ArtworkStateData::CreateForMissingFile). Called at start-up.
    static void RegisterStateSource();

    // Raised when the played artwork is done for good (the result screen raises it as
    // ResultScreen::OnArtworkCompleteFully); the catalogue follows it once initialised.
    static Engine::Event<>& ArtworkCompleteFully();

    // The player's progress the catalogue reads and writes (the progress folder registers
    // it at start-up); without it the catalogue plays as if there were no statistics.
    static void SetProgress(std::unique_ptr<ICatalogueProgress> progress);
    // The registered progress while its statistics are there, else null.
    static ICatalogueProgress* Progress();

    // ---- start-up ----

    // Loads every artwork's saved state, seeds the states on the first run (no
    // "initialized_key"), groups the artworks into packs, updates the days-in-a-row
    // achievement and the last start-up date. Listens to the result screen's full completion
    // once, however often it runs.
    void Initialize();
    // Pack number to its artworks in catalogue order; runs Initialize while empty.
    const std::map<int, std::vector<ArtworkData*>>& ArtworksByPackDict();
    // The play-order storage file, fetched on first use.
    ArtworksLibraryWorkspace& CachedArtworksLibraryWorkspace();

    // ---- choosing a match ----

    // The tutorial match for the player's completed count, or null once the tutorial is
    // complete, without a record for that count or when the record names no artwork.
    std::unique_ptr<GameplayData> GetTutorialGameplayData();
    // The first available artwork of the play order with a fresh state; null without one.
    std::unique_ptr<GameplayData> GetFirstArtworkFromSequence();
    // The artwork named first in the play order; names that no longer name an artwork are
    // dropped. An empty order is refilled once; still empty, the answer is null.
    ArtworkData* GetFirstAvailableArtwork();
    // Refills the play order with the artworks available on start, shuffled. Not saved.
    void RandomCurrentSequence();
    // Completes the artwork being played: the one last handed out or named by
    // SetPlayedArtwork, else the first of the play order; nothing while a match of a picture
    // outside the catalogue (a photo) is played. Not saved.
    void CompleteFirstArtwork(bool isSkipped);
    // Completes the artwork `name`: appended to the completed list unless skipped or already
    // there, and its first occurrence removed from the play order. Not saved.
    void CompleteArtwork(const std::string& name, bool isSkipped);
    // Names the artwork now being played (a gallery pick); empty forgets it.
    void SetPlayedArtwork(std::string name) {
        _playedArtworkName = std::move(name);
        _playingOutsideCatalogue = false;
    }
    // Told by the match screen of every artwork it opens: a catalogue record becomes the
    // played artwork; any other (a photo's) means a completion now completes nothing here.
    void NotePlayedArtwork(const ArtworkData* artwork);
    const std::string& PlayedArtwork() const { return _playedArtworkName; }

    // ---- reading the catalogue ----

    int ArtworkInPack() const { return artworkInPack; }
    const std::vector<TutorialData>& TutorialDatas() const { return tutorialDatas; }
    // The records in catalogue order (the live list as pointers).
    std::vector<ArtworkData*> AllArtworks() const { return GetArtworks(); }
    std::vector<ArtworkData*> GetArtworks() const;
    int TotalArtworks() const { return static_cast<int>(_artworks.size()); }
    // Index of the record, -1 when absent.
    int GetArtworkNum(const ArtworkData* artwork) const;
    // The first record whose Name equals `name` ignoring letter case, or null.
    ArtworkData* GetArtworkByName(std::string_view name) const;
    std::vector<ArtworkData*> GetArtworksOfCategory(int idx) const;
    // Artworks whose cached state is available, worked out on the first call and kept.
    const std::vector<ArtworkData*>& GetArtworksIsAvailable();
    // Artworks whose cached state is complete and self-complete.
    std::vector<ArtworkData*> GetArtworksSelfCompleted() const;
    const std::string& GetCategory(int idx) const { return _categories.at(static_cast<std::size_t>(idx)); }
    std::vector<std::string> GetCategories() const { return _categories; }
    int TotalCategories() const { return static_cast<int>(_categories.size()); }
    // Index of the first category equal to `name` (case-sensitive), -1 when absent.
    int GetCategoryByName(std::string_view name) const;
    std::vector<BundleData*> GetBundles();
    int TotalBundles() const { return static_cast<int>(_bundles.size()); }
    // The first bundle whose Name equals `name` exactly, or null.
    BundleData* GetBundleByName(std::string_view name);

    // ---- editing the catalogue ----

    // Replaces the records (the catalogue's authored list).
    void SetArtworks(std::vector<std::unique_ptr<ArtworkData>> artworks);
    // Appends the record unless the list already holds it.
    void AddArtwork(std::unique_ptr<ArtworkData> artwork);
    // Unless the list already holds the record: `idx` clamped to 0..count, appended at the count.
    void InsertArtwork(int idx, std::unique_ptr<ArtworkData> artwork);
    // Moves a held record to `insertTo` of the list without it; a record not held is left alone.
    void MoveArtworkTo(const ArtworkData* artwork, int insertTo);
    // Removes every artwork whose Category equals `idx`.
    void RemoveAllArtworksOfCategory(int idx);
    // Appends the name unless the list already holds an equal one.
    void AddCategory(std::string category);
    // Moves the name at `category` to `insertTo` of the list without it; indices are clamped,
    // an index outside the list changes nothing.
    void MoveCategoryTo(int category, int insertTo);
    // Appends a bundle with its defaults.
    void AddBundle() { _bundles.emplace_back(); }
    // Reads every artwork's cached state (making a fresh file where none was cached), then
    // deletes the artwork's state file.
    void DeleteAllDatas();
    void SetTutorialDatas(std::vector<TutorialData> tutorials) { tutorialDatas = std::move(tutorials); }
    void SetBundles(std::vector<BundleData> bundles) { _bundles = std::move(bundles); }
    void SetArtworkInPack(int count) { artworkInPack = count; }
    // Removes every artwork whose mesh is gone.
    void CleanUpBrokenRefs();

    void Describe(Engine::FieldVisitor& v) override;

private:
    void OnArtworkCompleteFully();
    void UpdateDaysInARow();

    int artworkInPack = 0;
    std::vector<std::string> _categories;
    std::vector<std::unique_ptr<ArtworkData>> _artworks;
    std::vector<BundleData> _bundles;
    std::vector<TutorialData> tutorialDatas;
    std::map<int, std::vector<ArtworkData*>> artworksByPackDict;
    ArtworksLibraryWorkspace* cachedArtworksLibraryWorkspace = nullptr;
    std::vector<ArtworkData*> _getArtworksIsAvailable;
    bool _availableWorkedOut = false;
    std::string _playedArtworkName;
    bool _playingOutsideCatalogue = false;
};
