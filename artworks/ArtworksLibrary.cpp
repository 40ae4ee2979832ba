#include "artworks/ArtworksLibrary.h"

#include "engine/resources/Resources.h"
#include "storage/ArtworkStateData.h"

ArtworksLibrary* ArtworksLibrary::Instance() {
    // The handle keeps the asset loaded; it reads null again only when the runtime that
    // owned the asset is gone (a test's engine), and the next call loads afresh.
    static Engine::Ref<ArtworksLibrary> instance;
    if (!instance) instance = Engine::Resources::Load<ArtworksLibrary>(ASSET_PATH);
    return instance.Get();
}

void ArtworksLibrary::RegisterStateSource() {
    ArtworkStateData::SetMissingFileSource([](const std::string& name) -> std::unique_ptr<ArtworkStateData> {
        const ArtworksLibrary* library = Instance();
        const ArtworkData* artwork = library ? library->GetArtworkByName(name) : nullptr;
        return artwork ? ArtworkStateData::Create(artwork->Name(), artwork->Mesh()) : nullptr;
    });
}

std::vector<ArtworkData*> ArtworksLibrary::GetArtworks() const {
    std::vector<ArtworkData*> artworks;
    artworks.reserve(_artworks.size());
    for (const auto& artwork : _artworks) artworks.push_back(artwork.get());
    return artworks;
}

ArtworkData* ArtworksLibrary::GetArtworkByName(std::string_view name) const {
    for (const auto& artwork : _artworks)
        if (artwork && artwork->Name() == name) return artwork.get();
    return nullptr;
}

void ArtworksLibrary::SetArtworks(std::vector<std::unique_ptr<ArtworkData>> artworks) { _artworks = std::move(artworks); }
