/*
 * Loads, saves and deletes one JSON data file and moves typed values in and out of it by path.
 * Load swaps in a new object together with a new cache key, which makes the accessors read again.
 * Accessor writes stay in memory and set the dirty flag. Save then stores the data, provided the
 * last Load succeeded.
 */
#include "storage/savedata/UserData.h"

#include <stdexcept>
#include <utility>
#include <vector>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "storage/json/JsonValue.h"
#include "storage/storages/Storage.h"

namespace Cairn {

UserData::UserData(std::string filename) : _filename(std::move(filename)), _data(std::make_shared<Json::JsonObject>()) {
    if (_filename.empty()) throw std::invalid_argument("Filename must be not null!");
}

bool UserData::Load() {
    // Cleared first, so a Load that fails or throws leaves a file that Save skips.
    _loaded = false;
    auto object = std::make_shared<Json::JsonObject>();
    // Whichever callback runs, entries already put into the object are dropped and accessors find
    // their defaults.
    const auto empty = [&object](const std::exception&) { object->Clear(); };
    const bool read = Storage::LoadJson(_filename, object.get(), empty, empty);
    _data = object;
    // The new key must come with the new data: with the old one, accessors would go on answering
    // from the replaced object.
    _cacheKey = std::make_shared<const CacheKey>();
    _dirty = false;
    if (!read) {
        Engine::Debug::LogError(Engine::Format("File '{0}' could not be read; it is left as it is and will not be saved over", _filename));
        return false;
    }
    _loaded = true;
    // Called once both flags are settled, so an override that changes data and calls SetDirty
    // keeps its mark.
    OnLoaded();
    return true;
}

void UserData::Save(bool force) {
    if (!_loaded) return;
    if (_dirty || force) {
        // Runs before the write, so changes an override makes to the data are stored too.
        OnSaving();
        Storage::SaveJson(_filename, _data, nullptr);
    }
    _dirty = false;
}

void UserData::Delete() { Storage::Delete(_filename); }

// --- date and time -----------------------------------------------------------------------------

Engine::DateTime UserData::CachedDateTimeProperty::GetValue(UserData& obj, Engine::DateTimeKind kind) {
    if (!(_cache && UserDataPaths::SameKey(_owner, obj.CurrentCacheKey()))) {
        // The default is turned into UTC ticks because the stored number is read as UTC. It is
        // cached, but not written to the data.
        const std::int64_t ticks = obj.Data().OptInt64FromPath(_path, _defaultValue.ToUniversalTime().Ticks());
        _cache = Engine::DateTime(ticks, Engine::DateTimeKind::Utc);
        _owner = obj.CurrentCacheKey();
    }
    return kind == Engine::DateTimeKind::Local ? _cache->ToLocalTime() : *_cache;
}

bool UserData::CachedDateTimeProperty::SetValue(UserData& obj, const Engine::DateTime& value) {
    // Compared in the kind of `value`: two hours ahead of UTC, a stored 10:00 UTC reads as 12:00
    // local, so setting 12:00 local changes nothing.
    if (GetValue(obj, value.Kind()).Ticks() == value.Ticks()) return false;
    const Engine::DateTime utc = value.ToUniversalTime();
    obj.Data().SetInt64ToPath(_path, utc.Ticks());
    obj.SetDirty();
    _cache = utc;
    _owner = obj.CurrentCacheKey();
    return true;
}

// --- typed paths -------------------------------------------------------------------------------

namespace UserDataPaths {

// The type of the default picks the overload, so CachedProperty can call Read without a switch on
// T.
bool Read(const Json::JsonObject& data, const std::string& path, bool d) { return data.OptBooleanFromPath(path, d); }
std::int32_t Read(const Json::JsonObject& data, const std::string& path, std::int32_t d) { return data.OptInt32FromPath(path, d); }
std::int64_t Read(const Json::JsonObject& data, const std::string& path, std::int64_t d) { return data.OptInt64FromPath(path, d); }
std::uint32_t Read(const Json::JsonObject& data, const std::string& path, std::uint32_t d) { return data.OptUInt32FromPath(path, d); }
std::uint64_t Read(const Json::JsonObject& data, const std::string& path, std::uint64_t d) { return data.OptUInt64FromPath(path, d); }
float Read(const Json::JsonObject& data, const std::string& path, float d) { return data.OptSingleFromPath(path, d); }
double Read(const Json::JsonObject& data, const std::string& path, double d) { return data.OptDoubleFromPath(path, d); }

// Numbers and booleans come back as their text. Objects, arrays and empty values give the default,
// while a string value without text gives none.
std::optional<std::string> Read(Json::JsonObject& data, const std::string& path, const std::optional<std::string>& d) {
    Json::JsonObject* parent = nullptr;
    std::string_view key;
    if (!data.ParsePath(path, false, parent, key)) return d;
    const Json::JsonNodePtr* slot = parent->GetCollection().Find(key);
    if (!slot || !*slot) return d;
    const Json::JsonNode& node = **slot;
    if (node.NodeType() == Json::JsonNodeType::Object || node.NodeType() == Json::JsonNodeType::Array) return d;
    // The cast holds because object and array nodes have returned above.
    const auto& value = static_cast<const Json::JsonValue&>(node);
    if (value.ValueTypeCode() == Json::TypeCode::Empty) return d;
    if (value.ValueTypeCode() == Json::TypeCode::String && !value.HasText()) return std::nullopt;
    return value.ToString();
}

void Write(Json::JsonObject& data, const std::string& path, bool v) { data.SetBooleanToPath(path, v); }
void Write(Json::JsonObject& data, const std::string& path, std::int32_t v) { data.SetInt32ToPath(path, v); }
void Write(Json::JsonObject& data, const std::string& path, std::int64_t v) { data.SetInt64ToPath(path, v); }
void Write(Json::JsonObject& data, const std::string& path, std::uint32_t v) { data.SetUInt32ToPath(path, v); }
void Write(Json::JsonObject& data, const std::string& path, std::uint64_t v) { data.SetUInt64ToPath(path, v); }
void Write(Json::JsonObject& data, const std::string& path, float v) { data.SetSingleToPath(path, v); }
void Write(Json::JsonObject& data, const std::string& path, double v) { data.SetDoubleToPath(path, v); }

void Write(Json::JsonObject& data, const std::string& path, const std::optional<std::string>& v) {
    if (v) {
        data.SetStringToPath(path, *v);
        return;
    }
    // The map removes no single keys: the parent is rebuilt without this one, in order.
    Json::JsonObject* parent = nullptr;
    std::string_view key;
    if (!data.ParsePath(path, false, parent, key) || !parent->GetCollection().ContainsKey(key)) return;
    // Taking "b" out of a, b, c keeps a and c here, then adds them back in that order. Keys are
    // copied because Clear empties the map they come from.
    std::vector<std::pair<std::string, Json::JsonNodePtr>> kept;
    kept.reserve(parent->GetCollection().Count());
    for (const auto& entry : *parent) {
        if (std::string_view(entry.first) != key) kept.emplace_back(std::string(entry.first), entry.second);
    }
    parent->Clear();
    for (auto& entry : kept) parent->Add(std::move(entry.first), std::move(entry.second));
}

} // namespace UserDataPaths

} // namespace Cairn
