// The older player data file "player.dat" on the legacy store: the music and sound-effect
// switches (raised as PlayerSoundEvents, which the sound manager follows) and cached accessors over the one instance.
// Nothing loads it by itself: until a caller runs Load, every read gives its default.
#pragma once

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "storage/savedata/UserData.h"

namespace Cairn {

// The player's legacy data file.
class PlayerData : public UserData {
public:
    static constexpr const char* DEFAULT_FILENAME = "player.dat";

    PlayerData() : UserData(DEFAULT_FILENAME) {}

    // The one instance, made (not loaded) on first use; it lives for the run.
    static PlayerData& Instance();
    // The instance as a T, making a T when there is none yet. std::bad_cast when the
    // instance is of another class.
    template <class T>
    static T& GetInstance() {
        std::unique_ptr<PlayerData>& slot = Slot();
        if (!slot) slot = std::make_unique<T>();
        T* typed = dynamic_cast<T*>(slot.get());
        if (!typed) throw std::bad_cast();
        return *typed;
    }

    // "Player.MusicEnabled", true by default; a change raises
    // PlayerSoundEvents::MusicEnabledChanged, so the sound manager, when there is one, mutes
    // or unmutes its music.
    bool MusicEnabled();
    void SetMusicEnabled(bool value);
    // "Player.SxfEnabled" (spelled so), true by default; the sound manager's effects.
    bool SfxEnabled();
    void SetSfxEnabled(bool value);

    template <class T>
    class Cached;
    using CachedBoolean = Cached<bool>;
    using CachedInt32 = Cached<std::int32_t>;
    using CachedInt64 = Cached<std::int64_t>;
    using CachedUInt32 = Cached<std::uint32_t>;
    using CachedUInt64 = Cached<std::uint64_t>;
    using CachedSingle = Cached<float>;
    using CachedDouble = Cached<double>;
    using CachedString = Cached<std::optional<std::string>>;
    class CachedDateTime;

private:
    static std::unique_ptr<PlayerData>& Slot();

    // Cached like every accessor: a new Load reads them afresh.
    UserData::CachedBooleanProperty _musicEnabled{"Player.MusicEnabled", true};
    UserData::CachedBooleanProperty _sfxEnabled{"Player.SxfEnabled", true};
};

// A cached accessor over PlayerData::Instance.
template <class T>
class PlayerData::Cached {
public:
    Cached(std::string path, T defaultValue) : _property(std::move(path), std::move(defaultValue)) {}
    T GetValue() { return _property.GetValue(PlayerData::Instance()); }
    bool SetValue(const T& value) { return _property.SetValue(PlayerData::Instance(), value); }
    void Reset() { SetValue(_property.DefaultValue()); }

private:
    UserData::CachedProperty<T> _property;
};

// A date-and-time accessor over PlayerData::Instance.
class PlayerData::CachedDateTime {
public:
    CachedDateTime(std::string path, Engine::DateTime defaultValue) : _property(std::move(path), defaultValue) {}
    Engine::DateTime GetValue(Engine::DateTimeKind kind) { return _property.GetValue(PlayerData::Instance(), kind); }
    bool SetValue(const Engine::DateTime& value) { return _property.SetValue(PlayerData::Instance(), value); }

private:
    UserData::CachedDateTimeProperty _property;
};

} // namespace Cairn
