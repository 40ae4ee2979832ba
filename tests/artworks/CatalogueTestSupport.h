// A started app (storage folder, preferences, storage files) with a catalogue built in code
// and registered as "Library/ArtworksLibrary"; Restart quits and starts again on the same files.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "artworks/catalogue/ArtworksLibrary.h"
#include "artworks/catalogue/ArtworksLibraryWorkspace.h"
#include "engine/render/Mesh.h"
#include "engine/resources/Resources.h"
#include "progress/CatalogueProgress.h"
#include "storage/StorageEngineFixture.h"

namespace ArtworksTesting {

// One artwork of a test catalogue.
struct ArtworkSpec {
    std::string name;
    bool availableOnStart = true;
    ArtworkType type = ArtworkType::Free;
    std::string bundle{};
};

class CatalogueFixture : public StorageTesting::StorageEngineFixture {
protected:
    // The catalogue reads the player's progress through what the game registers.
    CatalogueFixture() { CatalogueProgress::Register(); }
    ~CatalogueFixture() override { Engine::Resources::Register(ArtworksLibrary::ASSET_PATH, nullptr); }

    // A catalogue of these artworks (each with a one-polygon mesh) and tutorial records.
    ArtworksLibrary* MakeCatalogue(const std::vector<ArtworkSpec>& specs, std::vector<TutorialData> tutorials = {},
                                   int artworkInPack = 3) {
        ArtworksLibrary::RegisterStateSource();
        // The catalogue's instance follows the live asset: the previous one goes first.
        Engine::Resources::Register(ArtworksLibrary::ASSET_PATH, nullptr);
        if (_library) Engine::Resources::UnloadAsset(_library);
        auto* library = Engine::ScriptableObject::CreateInstance<ArtworksLibrary>();
        std::vector<std::unique_ptr<ArtworkData>> artworks;
        for (const ArtworkSpec& spec : specs) {
            Engine::Mesh* mesh = Engine::Mesh::Create(spec.name);
            mesh->SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}});
            mesh->SetTriangles({0, 2, 1, 2, 3, 1});
            auto artwork = std::make_unique<ArtworkData>(spec.name, mesh);
            artwork->SetIsAvailableOnStart(spec.availableOnStart);
            artwork->SetType(spec.type);
            artwork->Bundle = spec.bundle;
            artworks.push_back(std::move(artwork));
        }
        library->SetArtworks(std::move(artworks));
        library->SetTutorialDatas(std::move(tutorials));
        library->SetArtworkInPack(artworkInPack);
        Engine::Resources::Register(ArtworksLibrary::ASSET_PATH, library);
        _library = library;
        return library;
    }

    // Restart; the play order goes with the old runtime, as with a new process.
    void RestartApp() {
        Engine::Resources::Register(ArtworksLibrary::ASSET_PATH, nullptr);
        _library = nullptr;
        Restart();
    }

    static std::vector<std::string> Names(const std::vector<ArtworkData*>& artworks) {
        std::vector<std::string> names;
        for (const ArtworkData* artwork : artworks) names.push_back(artwork->Name());
        return names;
    }

private:
    Engine::Ref<ArtworksLibrary> _library;
};

} // namespace ArtworksTesting
