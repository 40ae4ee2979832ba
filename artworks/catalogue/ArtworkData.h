// One artwork of the catalogue: its authored values (name, title key, mesh, type, category,
// cost, bundle, background) and its run-time values (the cached saved state and the flag
// that asks the gallery for an unlock animation), with the small enumerations that classify it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "engine/render/Mesh.h"
#include "engine/resources/FieldVisitor.h"
#include "ui/BackgroundsLibrary.h"

class ArtworkStateData;

// How an artwork is opened; the values are stored by the catalogue asset.
enum class ArtworkType : std::int32_t { Free = 0, UserGenerated = 3, Subscribe = 4, Video = 5, Like = 6 };
VELMORA_ENUM_NAMES(ArtworkType, {"Free", ArtworkType::Free}, {"UserGenerated", ArtworkType::UserGenerated},
                   {"Subscribe", ArtworkType::Subscribe}, {"Video", ArtworkType::Video}, {"Like", ArtworkType::Like})

// A catalogue artwork record; owned by the catalogue (or by the match of a photo puzzle).
class ArtworkData {
public:
    // Class constant; nothing reads it.
    static constexpr int VIDEO_BUFFER_SIZE = 60;

    ArtworkData() = default;
    // `name` may be empty: the artwork is then named after its mesh.
    ArtworkData(std::string name, Engine::Mesh* mesh);
    ~ArtworkData();
    ArtworkData(const ArtworkData&) = delete;
    ArtworkData& operator=(const ArtworkData&) = delete;

    // The authored name; when empty, the mesh's name, stored on first read (empty without a
    // live mesh). It names the artwork's state file and its place in the play order.
    const std::string& Name();
    std::string Name() const;
    // The title's localisation key; when empty, Name, stored on first read.
    const std::string& LocalizedKey();
    void SetLocalizedKey(std::string key) { _localizedKey = std::move(key); }

    // The polygon mesh; null once destroyed or when none was given. Setting it also names
    // the artwork after the mesh.
    Engine::Mesh* Mesh() const { return _mesh.Get(); }
    void SetMesh(Engine::Mesh* mesh);
    bool MeshExist() const { return _mesh.Get() != nullptr; }

    bool IsAvailableOnStart() const { return _isAvailableOnStart; }
    void SetIsAvailableOnStart(bool value) { _isAvailableOnStart = value; }
    ArtworkType Type() const { return _type; }
    void SetType(ArtworkType value) { _type = value; }
    ArtworkBackgroundType BackgroundType() const { return backgroundType; }
    void SetBackgroundType(ArtworkBackgroundType value) { backgroundType = value; }
    // Rewarded videos that open a Video artwork; a negative value is stored as 0.
    int Cost() const { return _cost; }
    void SetCost(int value) { _cost = value < 0 ? 0 : value; }
    bool IsPartOfBundle() const { return !Bundle.empty(); }
    // The social slot's name; a non-empty name also makes the artwork Free at cost 0.
    const std::string& SocialSlot() const { return _socialSlot; }
    void SetSocialSlot(std::string value);

    // The artwork's state record. When none is held yet, a fresh one is made with
    // ArtworkStateData::Create, saved at once under the artwork's name and held from then on.
    ArtworkStateData& CachedStateData();
    // Whether a record is held (loaded by the catalogue or made by CachedStateData).
    bool HasCachedStateData() const { return _cachedStateData != nullptr; }
    // Holds `state` from now on (nothing is saved); null forgets it.
    void SetCachedStateData(std::shared_ptr<ArtworkStateData> state);
    // CachedStateData as a shared record, for a match that starts from it.
    std::shared_ptr<ArtworkStateData> SharedStateData();

    // The authored fields, as the catalogue asset stores them.
    void Describe(Engine::FieldVisitor& v);

    // Set when the artwork is completed; the gallery cell plays the unlock animation once
    // and clears it. Never stored.
    bool isNeedShowUnlockAnimation = false;
    // Index of the artwork's category in the catalogue's category list.
    int Category = 0;
    bool HardMode = false;
    ArtworkBackgroundType backgroundType = ArtworkBackgroundType::Blue;
    // The bundle the artwork belongs to; empty for none.
    std::string Bundle;
    // Authored; nothing reads it.
    std::int64_t UnlockDate = 0;
    // The link the social dialog opens for a Subscribe or Like artwork.
    std::string openURL;
    // Place in the gallery, from 1; written by the gallery cell.
    int indexInGallery = 0;

private:
    std::string _name;
    std::string _localizedKey;
    Engine::Ref<Engine::Mesh> _mesh;
    bool _isAvailableOnStart = false;
    // Catalogue records always carry an authored type; Free serves a photo puzzle's record.
    ArtworkType _type = ArtworkType::Free;
    int _cost = 0;
    std::string _socialSlot;
    std::shared_ptr<ArtworkStateData> _cachedStateData;
};
