/*
 * Ties an artwork to its saved play state, creating that record only when it is first asked for
 * and none was handed in.
 */
#include "artworks/ArtworkData.h"

#include "storage/ArtworkStateData.h"

ArtworkData::ArtworkData(std::string name, Engine::Mesh* mesh) : _name(std::move(name)), _mesh(mesh) {}

ArtworkData::~ArtworkData() = default;

std::string ArtworkData::Name() const {
    // An authored name is returned without touching the mesh, so it outlives it.
    if (!_name.empty()) return _name;
    const Engine::Mesh* mesh = _mesh.Get();
    return mesh ? mesh->Name() : std::string();
}

ArtworkStateData& ArtworkData::CachedStateData() {
    if (!_cachedStateData) {
        _cachedStateData = ArtworkStateData::Create(Name(), _mesh.Get());
        _cachedStateData->Save();
    }
    return *_cachedStateData;
}

void ArtworkData::SetCachedStateData(std::unique_ptr<ArtworkStateData> state) { _cachedStateData = std::move(state); }
