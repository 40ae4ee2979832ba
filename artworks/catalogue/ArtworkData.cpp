/*
 * Fills in an artwork's missing values on demand and keeps hold of its state record. An empty name
 * falls back to the mesh's name and an empty localisation key to that name. The state record is
 * created under the same name at the first request, saved, and then handed out again on later
 * calls.
 */
#include "artworks/catalogue/ArtworkData.h"

#include "engine/resources/FieldVisitor.h"
#include "storage/savedata/ArtworkStateData.h"

ArtworkData::ArtworkData(std::string name, Engine::Mesh* mesh) : _name(std::move(name)), _mesh(mesh) {}

ArtworkData::~ArtworkData() = default;

const std::string& ArtworkData::Name() {
    if (_name.empty()) {
        if (const Engine::Mesh* mesh = _mesh.Get()) _name = mesh->Name();
    }
    return _name;
}

// A const record cannot store the fallback, so the mesh is asked again on each call while the name
// is empty.
std::string ArtworkData::Name() const {
    if (!_name.empty()) return _name;
    const Engine::Mesh* mesh = _mesh.Get();
    return mesh ? mesh->Name() : std::string();
}

const std::string& ArtworkData::LocalizedKey() {
    if (_localizedKey.empty()) _localizedKey = Name();
    return _localizedKey;
}

void ArtworkData::SetMesh(Engine::Mesh* mesh) {
    _mesh = mesh;
    _name = mesh ? mesh->Name() : std::string();
}

void ArtworkData::SetSocialSlot(std::string value) {
    _socialSlot = std::move(value);
    // An empty slot leaves type and cost as they were.
    if (!_socialSlot.empty()) {
        _type = ArtworkType::Free;
        _cost = 0;
    }
}

ArtworkStateData& ArtworkData::CachedStateData() {
    if (!_cachedStateData) {
        _cachedStateData = ArtworkStateData::Create(Name(), _mesh.Get());
        _cachedStateData->Save();
    }
    return *_cachedStateData;
}

void ArtworkData::SetCachedStateData(std::shared_ptr<ArtworkStateData> state) { _cachedStateData = std::move(state); }

std::shared_ptr<ArtworkStateData> ArtworkData::SharedStateData() {
    // Called for its effect: it guarantees that the pointer returned next is not null.
    CachedStateData();
    return _cachedStateData;
}

void ArtworkData::Describe(Engine::FieldVisitor& v) {
    v("_name", _name);
    v("localizedKey", _localizedKey);
    v("_mesh", _mesh);
    v("_isAvailableOnStart", _isAvailableOnStart);
    v("Category", Category);
    v("_type", _type);
    v("backgroundType", backgroundType);
    v("_cost", _cost);
    // The visitor writes the field directly, past SetCost, so the lower bound is applied again
    // here.
    if (_cost < 0) _cost = 0;
    v("HardMode", HardMode);
    v("Bundle", Bundle);
    v("_socialSlot", _socialSlot);
    v("UnlockDate", UnlockDate);
    v("openURL", openURL);
}
