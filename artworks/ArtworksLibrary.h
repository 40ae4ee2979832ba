// The catalogue of artworks as the framework and the save files reach it: the settings asset
// that holds every artwork record, and the look-ups they need. The catalogue's own start-up
// (packs, play order, tutorial records) builds on this class.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "artworks/ArtworkData.h"
#include "engine/resources/ScriptableObject.h"

// The catalogue settings asset; holds its artwork records in catalogue order.
class ArtworksLibrary : public Engine::ScriptableObject {
public:
    // The resource path the catalogue asset is loaded from.
    static constexpr const char* ASSET_PATH = "ArtworksLibrary";

    // The catalogue asset, loaded from the resources on first use and kept for the whole
    // run; null when the resources hold none.
    static ArtworksLibrary* Instance();

    // Lets the save files make the fresh state record of a catalogue artwork whose file is
    // missing (ArtworkStateData::CreateForMissingFile). Called at start-up.
    static void RegisterStateSource();

    // A new array of all artwork records, in catalogue order.
    std::vector<ArtworkData*> GetArtworks() const;

    // The record of that name, or null.
    ArtworkData* GetArtworkByName(std::string_view name) const;

    // Replaces the records (the catalogue's authored list).
    void SetArtworks(std::vector<std::unique_ptr<ArtworkData>> artworks);

private:
    std::vector<std::unique_ptr<ArtworkData>> _artworks;
};
