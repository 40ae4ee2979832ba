// A data file of the older file store: a JSON object held in memory, read from and written
// to one store name in the binary JSON format, with a loaded flag and a dirty flag, and
// small cached accessors that read and write single values of it by path.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/time/DateTime.h"
#include "storage/json/JsonObject.h"

namespace Cairn {

// One data file of the store.
class UserData {
public:
    // std::invalid_argument "Filename must be not null!" for a missing (empty) name.
    explicit UserData(std::string filename);
    virtual ~UserData() = default;
    // A copy would share the accessors' cache key while holding other data.
    UserData(const UserData&) = delete;
    UserData& operator=(const UserData&) = delete;

    Json::JsonObject& Data() { return *_data; }
    const Json::JsonObject& Data() const { return *_data; }
    const std::string& FileName() const { return _filename; }
    bool Loaded() const { return _loaded; }
    bool Dirty() const { return _dirty; }

    void SetDirty() { _dirty = true; }

    // Replaces the data with the stored object: the active copy, else the backup, else
    // nothing. Every accessor's cache is dropped. When a copy is broken and nothing could
    // be read in its place, the data is left empty, the file stays on disk untouched, and
    // the file does not count as loaded, so Save will not write defaults over it; the
    // answer is then false.
    bool Load();
    // Writes the data when loaded and dirty (or forced); errors pass to the caller with
    // the dirty flag still set. Before a successful Load nothing is written.
    void Save(bool force);
    // Deletes the stored copies (active and backup); the data and flags stay.
    void Delete();

    // Stands for this file as it is since its last Load: made at construction and again by
    // every Load. Accessors keep a weak reference to it, so a cached value belongs to one
    // file object and one Load of it, never to another file that later takes its address.
    struct CacheKey {};
    const std::shared_ptr<const CacheKey>& CurrentCacheKey() const { return _cacheKey; }

    template <class T>
    class CachedProperty;
    using CachedBooleanProperty = CachedProperty<bool>;
    using CachedInt32Property = CachedProperty<std::int32_t>;
    using CachedInt64Property = CachedProperty<std::int64_t>;
    using CachedUInt32Property = CachedProperty<std::uint32_t>;
    using CachedUInt64Property = CachedProperty<std::uint64_t>;
    using CachedSingleProperty = CachedProperty<float>;
    using CachedDoubleProperty = CachedProperty<double>;
    // A text or none; an answer without text is not cached.
    using CachedStringProperty = CachedProperty<std::optional<std::string>>;
    class CachedDateTimeProperty;

protected:
    virtual void OnLoaded() {}
    virtual void OnSaving() {}

private:
    std::string _filename;
    bool _loaded = false;
    bool _dirty = false;
    std::shared_ptr<Json::JsonObject> _data;
    std::shared_ptr<const CacheKey> _cacheKey = std::make_shared<const CacheKey>();
};

namespace UserDataPaths {
// Typed path reads and writes of the data (the Opt...FromPath / Set...ToPath of the model).
bool Read(const Json::JsonObject& data, const std::string& path, bool defaultValue);
std::int32_t Read(const Json::JsonObject& data, const std::string& path, std::int32_t defaultValue);
std::int64_t Read(const Json::JsonObject& data, const std::string& path, std::int64_t defaultValue);
std::uint32_t Read(const Json::JsonObject& data, const std::string& path, std::uint32_t defaultValue);
std::uint64_t Read(const Json::JsonObject& data, const std::string& path, std::uint64_t defaultValue);
float Read(const Json::JsonObject& data, const std::string& path, float defaultValue);
double Read(const Json::JsonObject& data, const std::string& path, double defaultValue);
std::optional<std::string> Read(Json::JsonObject& data, const std::string& path, const std::optional<std::string>& defaultValue);
void Write(Json::JsonObject& data, const std::string& path, bool value);
void Write(Json::JsonObject& data, const std::string& path, std::int32_t value);
void Write(Json::JsonObject& data, const std::string& path, std::int64_t value);
void Write(Json::JsonObject& data, const std::string& path, std::uint32_t value);
void Write(Json::JsonObject& data, const std::string& path, std::uint64_t value);
void Write(Json::JsonObject& data, const std::string& path, float value);
void Write(Json::JsonObject& data, const std::string& path, double value);
// A text is stored at the path; none removes the entry at the path (a textless value could
// not be written to the file).
void Write(Json::JsonObject& data, const std::string& path, const std::optional<std::string>& value);
// Whether `owner` refers to `key` itself (not merely to something at the same address: the
// weak reference keeps the key's control block, so no later key can share it).
inline bool SameKey(const std::weak_ptr<const UserData::CacheKey>& owner, const std::shared_ptr<const UserData::CacheKey>& key) {
    return !owner.owner_before(key) && !key.owner_before(owner);
}
} // namespace UserDataPaths

// A value of a UserData at one path, cached after the first read or write. The cache
// belongs to one file and one Load of it: another file, or a new Load, reads afresh.
template <class T>
class UserData::CachedProperty {
public:
    CachedProperty(std::string path, T defaultValue) : _defaultValue(std::move(defaultValue)), _path(std::move(path)) {}

    T GetValue(UserData& obj) {
        if (Fresh(obj)) return *_cache;
        T value = UserDataPaths::Read(obj.Data(), _path, _defaultValue);
        if constexpr (std::is_same_v<T, std::optional<std::string>>) {
            if (!value) return value;
        }
        Remember(obj, value);
        return value;
    }

    // False when `value` equals the current value (reals compared numerically, so NaN
    // always changes); otherwise writes it, marks the file dirty and caches it.
    bool SetValue(UserData& obj, const T& value) {
        if (value == GetValue(obj)) return false;
        UserDataPaths::Write(obj.Data(), _path, value);
        obj.SetDirty();
        Remember(obj, value);
        return true;
    }

    const T& DefaultValue() const { return _defaultValue; }
    const std::string& Path() const { return _path; }

private:
    bool Fresh(const UserData& obj) const { return _cache && UserDataPaths::SameKey(_owner, obj.CurrentCacheKey()); }
    void Remember(const UserData& obj, const T& value) {
        _cache = value;
        _owner = obj.CurrentCacheKey();
    }

    std::optional<T> _cache;
    T _defaultValue;
    std::string _path;
    // Which file, and which Load of it, the cache came from.
    std::weak_ptr<const UserData::CacheKey> _owner;
};

// A date and time stored at its path as the 64-bit tick count of its UTC time.
class UserData::CachedDateTimeProperty {
public:
    CachedDateTimeProperty(std::string path, Engine::DateTime defaultValue) : _defaultValue(defaultValue), _path(std::move(path)) {}

    // The stored time, in local time when `kind` is Local, else in UTC.
    Engine::DateTime GetValue(UserData& obj, Engine::DateTimeKind kind);
    // False when `value` has the ticks of GetValue in its own kind; otherwise stores its
    // UTC ticks, marks the file dirty and caches it.
    bool SetValue(UserData& obj, const Engine::DateTime& value);

private:
    std::optional<Engine::DateTime> _cache;
    Engine::DateTime _defaultValue;
    std::string _path;
    std::weak_ptr<const UserData::CacheKey> _owner;
};

} // namespace Cairn
