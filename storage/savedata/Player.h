// The player's settings and progress file, "Player_FileId.bson" in the internal storage
// folder: the music, sound, haptic and hint switches, the light or night theme, the rate-us
// state, the artwork last opened in the gallery, counters, the photo-import level and photo
// counter, and a clock that never goes backwards. Saved with every loaded file at each pause.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/core/Event.h"
#include "engine/time/DateTime.h"
#include "storage/storages/StorageFileSingleton.h"

// The artwork and gallery category last opened from the gallery (an empty name after a
// bundle frame was opened).
struct CurrentArtworkData {
    std::optional<std::string> Name;
    std::int32_t Category = 0;

    void Describe(Cairn::MemberVisitor& v) {
        v("Name", Name);
        v("Category", Category);
    }
};

// The last daily bundle unlocked: its index and date (a 64-bit number).
struct BundleUnlockData {
    std::int32_t Index = 0;
    std::int64_t Date = 0;

    void Describe(Cairn::MemberVisitor& v) {
        v("Index", Index);
        v("Date", Date);
    }
};

// The player's file, reached through Player::Instance(). Main thread only. The public
// fields are read and written directly; nothing here saves the file on its own.
class Player final : public Cairn::StorageFileSingleton<Player> {
public:
    bool TapticEnabled = true;
    // No reader in the game.
    bool HintsEnabled = true;
    bool EcoMode = false;
    std::int32_t SharedCount = 0;
    bool GameIsRated = false;
    std::int32_t RateUsCounter = 0;
    std::optional<std::string> RateUsAppVersion;
    bool TutorialIsShown = false;
    ::CurrentArtworkData CurrentArtworkData;
    std::int32_t FinishedCount = 0;
    std::int32_t CompletedArtworks = 0;
    float ImportLevel = 0.5f;
    std::int32_t ActiveCamera = -1;
    std::int32_t PhotoIdx = 0;
    ::BundleUnlockData LastUnlockedDailyBundle;
    std::optional<std::string> Version;

    // The theme: true light, false night. Setting the other value stores it and raises
    // LightModeChanged; setting the same value does nothing.
    bool LightMode() const { return _lightMode; }
    void SetLightMode(bool value);

    // The music switch. Setting stores the value and raises
    // PlayerSoundEvents::MusicEnabledChanged, whether or not the value changed; the sound
    // manager, when one exists, mutes or unmutes the music at once.
    bool BgmEnabled() const { return _bgmEnabled; }
    void SetBgmEnabled(bool value);
    // The sound-effects switch, as BgmEnabled (PlayerSoundEvents::SfxEnabledChanged).
    bool SfxEnabled() const { return _sfxEnabled; }
    void SetSfxEnabled(bool value);

    // The current UTC time, or the latest value handed out before when the clock has gone
    // back since; the value handed out reaches the file at the next save.
    Engine::DateTime SafeUtcNow();

    // Where the rate-us match count comes from: the remote-config read the game registers
    // (see RegisterProgress); storage/ knows nothing of the analytics SDK. Kept per runtime;
    // an empty function unregisters it.
    using RateUsMatchCountSource = std::function<std::int32_t()>;
    static void SetRateUsMatchCountSource(RateUsMatchCountSource source);

    // The start-up read: RateUsCounter takes the registered source's value; without a source
    // it keeps its own. Errors of the source reach the caller.
    void Initialize();

    // Raised by SetLightMode and after the file was loaded.
    static Engine::Event<>& LightModeChanged();

    // The first-run state: the clock reading now, the four switches on, eco mode off, no
    // completed artworks, import level 0.5, camera -1; other members keep their values.
    // Neither the sound manager nor the theme listeners are told.
    void ResetToDefault() override;

    void DescribeMembers(Cairn::MemberVisitor& v) override;

protected:
    void OnAfterLoad() override;

private:
    Engine::DateTime _safeUtcNow = Engine::DateTime::MinValue();
    bool _bgmEnabled = true;
    bool _sfxEnabled = true;
    bool _lightMode = true;
};
