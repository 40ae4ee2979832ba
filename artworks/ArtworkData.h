// One artwork of the catalogue as the rest of the game sees it: its name, its polygon mesh
// and its play-state record, which is loaded, or made and saved, on first use.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "engine/render/Mesh.h"

class ArtworkStateData;

// A catalogue artwork record; owned by the catalogue (ArtworksLibrary).
class ArtworkData {
public:
    // `name` may be empty: the artwork is then named after its mesh.
    ArtworkData(std::string name, Engine::Mesh* mesh);
    ~ArtworkData();
    ArtworkData(const ArtworkData&) = delete;
    ArtworkData& operator=(const ArtworkData&) = delete;

    // The authored name, else the mesh's name (empty without a live mesh). It names the
    // artwork's state file.
    std::string Name() const;

    // The polygon mesh; null once destroyed or when none was given.
    Engine::Mesh* Mesh() const { return _mesh.Get(); }

    // The artwork's state record. When none is held yet, a fresh one is made with
    // ArtworkStateData::Create, saved at once under the artwork's name and held from then on.
    ArtworkStateData& CachedStateData();
    // Whether a record is held (loaded by the catalogue or made by CachedStateData).
    bool HasCachedStateData() const { return _cachedStateData != nullptr; }
    // Holds `state` from now on (the catalogue's load of every saved state); null forgets it.
    void SetCachedStateData(std::unique_ptr<ArtworkStateData> state);

private:
    std::string _name;
    Engine::Ref<Engine::Mesh> _mesh;
    std::unique_ptr<ArtworkStateData> _cachedStateData;
};
