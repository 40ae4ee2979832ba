// The saved play state of one artwork: how far each polygon is filled and the flags the
// gallery and the match read (open, new, available, complete, completed without help, hard
// mode). Each artwork's record is its own "<name>.sav" file.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "storage/serialization/Serializable.h"

namespace Engine {
class Mesh;
}

// How an artwork is unlocked; written as its number.
enum class ArtworkUnlockType : int { Free = 0, Video = 1 };

// The state record of one artwork. Setting a member saves nothing; Save writes the file.
//
// File members, in order: "name", "Progress", "Edited", "History", "Unlocked", "isNew",
// "isAvailable", "isComplete", "isSelfComplete", "isHardArtwork", "unlockType", then the
// flags once more under their property names "IsOpen", "IsNew", "IsAvailable",
// "IsComplete", "IsSelfComplete", "IsHardArtwork". On reading, members apply in file order,
// so a property name read after its field sets the flag again.
class ArtworkStateData : public Serializable<ArtworkStateData> {
public:
    // Triangle indices of one four-corner polygon (two triangles).
    static constexpr int TRIANGLIES_VERTICLES_COUNT = 6;
    // Triangle indices of one three-corner polygon.
    static constexpr int TRIANGLE_POLYGON_INDICES = 3;

    ArtworkStateData() = default;

    // A new, unsaved record of the artwork `name` drawn by `mesh`: its name, and one zero
    // progress entry per polygon of the mesh (PolygonCount; none without a mesh).
    static std::unique_ptr<ArtworkStateData> Create(const std::string& name, const Engine::Mesh* mesh);

    // The number of polygons of an artwork mesh, which is the length of its progress: the
    // triangle index count over the indices of one polygon, TRIANGLIES_VERTICLES_COUNT for
    // four corners and TRIANGLE_POLYGON_INDICES for three. The corner count is the length of
    // the first run of vertices sharing an id (x of the normals) when every vertex carries
    // one; without ids a vertex count that is a multiple of 4 reads as four corners. Counting
    // from the ids keeps a mesh of 4k triangles from reading as quads.
    static int PolygonCount(const Engine::Mesh& mesh);

    // Makes the fresh record of a catalogue artwork by name, or null when the catalogue does
    // not know it. The artwork catalogue registers it at start-up
    // (ArtworksLibrary::RegisterStateSource); without one, missing files give no record.
    using MissingFileSource = std::function<std::unique_ptr<ArtworkStateData>(const std::string& name)>;
    static void SetMissingFileSource(MissingFileSource source);

    // Serializable::Save under the record's own name.
    bool Save() const { return Serializable::Save(name); }
    using Serializable::Save;

    // Brings Progress and History into line with `mesh` (PolygonCount polygons, as Create):
    // Progress is resized keeping its first values, History loses polygon numbers beyond
    // the mesh and is rebuilt from the filled polygons when it disagrees with them.
    void Validate(const Engine::Mesh& mesh);

    bool IsOpen() const { return Unlocked; }
    void SetIsOpen(bool value) { Unlocked = value; }
    bool IsNew() const { return isNew; }
    void SetIsNew(bool value) { isNew = value; }
    bool IsAvailable() const { return isAvailable; }
    void SetIsAvailable(bool value) { isAvailable = value; }
    bool IsComplete() const { return isComplete; }
    void SetIsComplete(bool value) { isComplete = value; }
    bool IsSelfComplete() const { return isSelfComplete; }
    void SetIsSelfComplete(bool value) { isSelfComplete = value; }
    bool IsHardArtwork() const { return isHardArtwork; }
    void SetIsHardArtwork(bool value) { isHardArtwork = value; }

    // The artwork's name, also its file name; empty is written as JSON null.
    std::string name;
    // Fill progress per polygon number; 1 means the polygon is in place.
    std::vector<float> Progress;
    // A match of the artwork was started.
    bool Edited = false;
    // Numbers of the filled polygons.
    std::vector<int> History;
    bool Unlocked = false;
    bool isNew = false;
    bool isAvailable = false;
    bool isComplete = false;
    bool isSelfComplete = false;
    bool isHardArtwork = false;
    ArtworkUnlockType unlockType = ArtworkUnlockType::Free;

    // ---- what Serializable<ArtworkStateData> asks of the record ----

    void WriteJson(Cairn::Json::JsonObject& root) const;
    // Throws Cairn::Json exceptions for a member that holds a value of the wrong kind.
    void ReadJson(const Cairn::Json::JsonObject& root);
    // The fresh record of the catalogue artwork of that name, or null when no catalogue is
    // registered, it is missing or it does not know the name.
    static std::unique_ptr<ArtworkStateData> CreateForMissingFile(const std::string& name);
};
