// SoundManager: volumes in dB through the mixer, mutes that restore what was written while
// muted, playlists in each playing order, the track-change handler attached once, low-pass
// requests that move the mixer once, effects kept for their length, and the manager found
// in the scenes.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "SoundTestSupport.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/testing/LogCapture.h"

namespace {

using namespace SoundTesting;
using Paths = std::vector<std::string>;

// ---------------------------------------------------------------------------------------
// Volumes and mutes
// ---------------------------------------------------------------------------------------

class SoundManagerVolumes : public SoundFixture {};

// The expected pairs lie on one line, dB = 100 * volume - 80, with the volume held between 0 and
// 1. So 0.6 gives 60 - 80 = -20 and 0.8 gives 0, while 1.5 counts as 1 and gives 20. Negative
// values and NaN end at the silent -80.
TEST_F(SoundManagerVolumes, LinearVolumesAreWrittenAsDecibels) {
    struct Case {
        float volume;
        float db;
    };
    const Case cases[] = {
        {0.6f, -20}, {1.5f, 20}, {1.0f, 20}, {0.8f, 0}, {0.0f, -80}, {-0.1f, -80},
        {std::numeric_limits<float>::quiet_NaN(), -80},
    };
    for (const Case& c : cases) {
        // All cases run on one manager, each overwriting the last.
        manager->SetMasterVolume(c.volume);
        EXPECT_NEAR(ParameterDb(SoundManager::MASTER_VOLUME), c.db, 1e-4f) << c.volume;
        EXPECT_NEAR(GroupDb("Master"), c.db, 1e-4f) << "the parameter drives the master group";
    }
    // Written to the mixer directly, past the manager, which shows that the getter reads the mixer
    // and converts back: (-20 + 80) / 100 = 0.6.
    mixer->SetFloat(SoundManager::BGM_VOLUME, -20);
    EXPECT_NEAR(manager->BgmVolume(), 0.6f, 1e-6f);
    mixer->SetFloat(SoundManager::SFX_VOLUME, 20);
    EXPECT_NEAR(manager->SfxVolume(), 1.0f, 1e-6f);
    // A parameter the mixer does not have reads as volume 0, not as an error.
    EXPECT_EQ(manager->GetVolume("NoSuchParameter"), 0.0f);
}

TEST_F(SoundManagerVolumes, UnmutingRestoresTheLastValueWrittenWhileMuted) {
    // Bundles the calls of one channel so that music and effects go through exactly the same
    // steps.
    struct Channel {
        // Name of the mixer parameter, also printed when a check fails to tell the two channels
        // apart.
        const char* parameter;
        std::function<void(SoundManager&, float)> setVolume;
        std::function<void(SoundManager&, bool)> setMute;
        std::function<bool(const SoundManager&)> isMuted;
    };
    const Channel channels[] = {
        {SoundManager::BGM_VOLUME, [](SoundManager& m, float v) { m.SetBgmVolume(v); },
         [](SoundManager& m, bool mute) { m.SetMuteMusic(mute); }, [](const SoundManager& m) { return m.MuteMusic(); }},
        {SoundManager::SFX_VOLUME, [](SoundManager& m, float v) { m.SetSfxVolume(v); },
         [](SoundManager& m, bool mute) { m.SetMuteSfx(mute); }, [](const SoundManager& m) { return m.MuteSfx(); }},
    };
    for (const Channel& c : channels) {
        // 0.7 gives 70 - 80 = -10 dB. It differs from the value written while muted, so the last
        // check can tell which of the two was restored.
        c.setVolume(*manager, 0.7f);
        EXPECT_NEAR(ParameterDb(c.parameter), -10, 1e-4f) << c.parameter;
        c.setMute(*manager, true);
        EXPECT_TRUE(c.isMuted(*manager));
        EXPECT_NEAR(ParameterDb(c.parameter), -80, 1e-4f) << c.parameter;
        // Must be remembered without reaching the mixer: the parameter stays at -80 until the
        // channel is unmuted, then jumps to 90 - 80 = 10.
        c.setVolume(*manager, 0.9f);
        EXPECT_NEAR(ParameterDb(c.parameter), -80, 1e-4f) << c.parameter << ": muted channels stay silent";
        c.setMute(*manager, false);
        EXPECT_NEAR(ParameterDb(c.parameter), 10, 1e-4f) << c.parameter << ": the value written while muted";
    }
}

TEST_F(SoundManagerVolumes, UnmutingBeforeAnyVolumeIsWrittenRestoresTheDefault) {
    // No volume is written in this test, so the unmute has to fall back on the initial 0.6, which
    // is -20 dB.
    manager->SetMuteSfx(true);
    manager->SetMuteSfx(false);
    EXPECT_NEAR(ParameterDb(SoundManager::SFX_VOLUME), -20, 1e-4f) << "0.6 until a volume is written";
    // Unmuting writes the remembered volume even though this test never muted the music.
    manager->SetMuteMusic(false);
    EXPECT_NEAR(ParameterDb(SoundManager::BGM_VOLUME), -20, 1e-4f);
}

TEST_F(SoundManagerVolumes, MutingAroundAnAdvertRestoresThePlayersSwitches) {
    // The player had muted the music but not the effects.
    manager->SetMuteMusic(true);
    manager->SetMuteSfx(false);
    // Both switches have to be read before the two mute calls below, which would make both of them
    // read true.
    const bool wasMusicMuted = manager->MuteMusic();
    const bool wasSfxMuted = manager->MuteSfx();
    manager->SetMuteMusic(true);
    manager->SetMuteSfx(true);
    EXPECT_NEAR(ParameterDb(SoundManager::SFX_VOLUME), -80, 1e-4f);
    // Restoring goes through the same setters. Passing false brings the effects back to the
    // default -20 dB, while passing true leaves the music at -80.
    manager->SetMuteSfx(wasSfxMuted);
    manager->SetMuteMusic(wasMusicMuted);
    EXPECT_TRUE(manager->MuteMusic());
    EXPECT_FALSE(manager->MuteSfx());
    EXPECT_NEAR(ParameterDb(SoundManager::BGM_VOLUME), -80, 1e-4f);
    EXPECT_NEAR(ParameterDb(SoundManager::SFX_VOLUME), -20, 1e-4f);
}

TEST_F(SoundManagerVolumes, TransitionTimeFallsBackToTheDefault) {
    for (float bad : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN()}) {
        // Sets a valid time first, so that the default seen afterwards is the work of the bad
        // value and not a leftover from the start.
        manager->SetTransitionTime(3);
        manager->SetTransitionTime(bad);
        EXPECT_EQ(manager->TransitionTime(), SoundManager::DEFAULT_TRANSITION_TIME) << bad;
    }
    // A small positive time is taken as given; zero, negative and NaN are what trigger the
    // default.
    manager->SetTransitionTime(0.25f);
    EXPECT_EQ(manager->TransitionTime(), 0.25f);
}

// ---------------------------------------------------------------------------------------
// Playlists
// ---------------------------------------------------------------------------------------

class SoundManagerPlaylist : public SoundFixture {
protected:
    void SetUp() override {
        SoundFixture::SetUp();
        // Muted music does not advance a playlist, so without this the tests below would wait for
        // track changes that never come.
        manager->SetMuteMusic(false);
        // A short crossfade keeps the changes close together, so they fit into the number of steps
        // Played allows.
        manager->SetTransitionTime(0.05f);
    }

    // The paths played: the first track, then one per track change, `changes` changes.
    Paths Played(int changes) {
        // Starts with the track playing now, so the result holds one path more than there were
        // changes. Played(3) returns four paths.
        Paths played{Current()};
        int heard = 0;
        // Call Played after the playlist has started. The manager's own handler is then attached
        // ahead of this listener and has already moved the pointer when Current reads it.
        Engine::Delegate<void()> listener([&] {
            ++heard;
            played.push_back(Current());
        });
        manager->OnPlaylistTrackChange.Add(listener);
        // Allows 60 steps, one second of game time, for each change. A playlist that stalls fails
        // here instead of looping forever.
        EXPECT_TRUE(StepUntil([&] { return heard >= changes; }, 60 * changes));
        // The listener captures local variables by reference, so it has to come off before they go
        // out of scope. Removing it also keeps the handler counts in the tests exact.
        manager->OnPlaylistTrackChange.Remove(listener);
        return played;
    }
    // Needs a started playlist that is not empty. With an empty one the pointer is -1, which is no
    // valid index.
    std::string Current() const { return manager->Playlist()[static_cast<size_t>(manager->PlaylistPointer())]; }
};

// With two tracks the pointer runs 0, 1, 0, 1, so three changes are enough to see it wrap and go
// on.
TEST_F(SoundManagerPlaylist, DefaultOrderWrapsAround) {
    const Paths tracks{RegisterTrack("a"), RegisterTrack("b")};
    manager->PlaylistPlayingOrder = SoundManager::PlayingOrder::Default;
    manager->PlayMusic(tracks);
    EXPECT_EQ(manager->Mode(), SoundManager::NeedMusicSwitch);
    EXPECT_EQ(Played(3), (Paths{tracks[0], tracks[1], tracks[0], tracks[1]}));
}

TEST_F(SoundManagerPlaylist, RandomOrderNeverRepeatsATrack) {
    const Paths two{RegisterTrack("a"), RegisterTrack("b")};
    manager->PlaylistPlayingOrder = SoundManager::PlayingOrder::Random;
    manager->PlayMusic(two);
    // Seven paths, compared pair by pair. With two tracks, never repeating leaves just one choice
    // each time, so the order is fixed despite the random setting.
    const Paths played = Played(6);
    for (size_t i = 1; i < played.size(); ++i) EXPECT_NE(played[i], played[i - 1]) << "two tracks alternate strictly";

    // The playing order set above still applies to this new playlist. With three tracks there is a
    // real choice, so just the neighbours are compared, over twelve changes.
    manager->StartPlaylist({RegisterTrack("c"), RegisterTrack("d"), RegisterTrack("e")});
    const Paths three = Played(12);
    for (size_t i = 1; i < three.size(); ++i) EXPECT_NE(three[i], three[i - 1]);
}

// The exception to the no-repeat rule: with a single track there is no other to pick, so it has to
// follow itself.
TEST_F(SoundManagerPlaylist, RandomOrderWithOneTrackReplaysIt) {
    manager->PlaylistPlayingOrder = SoundManager::PlayingOrder::Random;
    const std::string only = RegisterTrack("only");
    manager->StartPlaylist({only});
    EXPECT_EQ(Played(2), (Paths{only, only, only}));
}

TEST_F(SoundManagerPlaylist, ShuffleOrderRepeatsTheShuffledList) {
    const Paths tracks{RegisterTrack("a"), RegisterTrack("b"), RegisterTrack("c"), RegisterTrack("d")};
    manager->PlaylistPlayingOrder = SoundManager::PlayingOrder::Shuffle;
    manager->StartPlaylist(tracks);
    // A copy, taken before any track change. If the list were shuffled again at the wrap, the
    // second round would no longer match it.
    const Paths shuffled = manager->Playlist();
    EXPECT_TRUE(std::is_permutation(shuffled.begin(), shuffled.end(), tracks.begin()));
    // Seven changes give eight paths, which is two full rounds of the four tracks.
    const Paths played = Played(7);
    EXPECT_EQ(Paths(played.begin(), played.begin() + 4), shuffled);
    EXPECT_EQ(Paths(played.begin() + 4, played.end()), shuffled) << "the same order again";
}

// With three handlers attached, one track end would move the pointer three places, from 0 back to
// 0 in a list of three. The expected a, b, c would then not appear.
TEST_F(SoundManagerPlaylist, TrackChangeHandlerIsAttachedOnceHoweverManyPlaylistsStart) {
    const Paths tracks{RegisterTrack("a"), RegisterTrack("b"), RegisterTrack("c")};
    manager->StartPlaylist(tracks);
    manager->StartPlaylist(tracks);
    manager->StartPlaylist(tracks);
    // Checked before Played, which adds a listener of its own for as long as it runs.
    EXPECT_EQ(manager->OnPlaylistTrackChange.Count(), 1u);
    EXPECT_EQ(Played(2), (Paths{tracks[0], tracks[1], tracks[2]})) << "each track end advances by exactly one";

    // Going over to a single track detaches the playlist handler. Both sources must loop, since
    // successive tracks alternate between them and either may hold the next one.
    manager->PlayTrack(Engine::Resources::Load<Engine::AudioClip>(tracks[0]));
    EXPECT_EQ(manager->OnPlaylistTrackChange.Count(), 0u);
    EXPECT_EQ(manager->Mode(), SoundManager::PlayingMusic);
    EXPECT_TRUE(manager->MusicSource1->Loop());
    EXPECT_TRUE(manager->MusicSource2->Loop());
}

TEST_F(SoundManagerPlaylist, MutedMusicDoesNotAdvanceThePlaylist) {
    const Paths tracks{RegisterTrack("a"), RegisterTrack("b")};
    manager->StartPlaylist(tracks);
    manager->SetMuteMusic(true);
    // Half a second of steps. Silence caused by muting must not be taken for the end of a track,
    // so the pointer stays at 0.
    harness.Step(30);
    EXPECT_EQ(manager->PlaylistPointer(), 0);
    EXPECT_FALSE(manager->IsMusicPlaying());
    manager->SetMuteMusic(false);
    harness.Step(2);
    // Unmuting lets the playlist move again, and it goes on to the next track instead of staying
    // on the first.
    EXPECT_EQ(manager->PlaylistPointer(), 1);
}

TEST_F(SoundManagerPlaylist, PlayMusicByPathsChoosesTrackOrPlaylist) {
    const std::string a = RegisterTrack("a"), b = RegisterTrack("b");
    manager->PlayMusic(std::string(), Paths{a, b});
    EXPECT_FALSE(manager->IsMusicPlaying()) << "an empty first path does nothing, even with a playlist";
    EXPECT_TRUE(manager->Playlist().empty());

    // An empty list is accepted and starts nothing.
    manager->PlayMusic(Paths{});
    EXPECT_FALSE(manager->IsMusicPlaying());

    manager->PlayMusic(Paths{a});
    EXPECT_TRUE(manager->IsMusicPlaying());
    // Tests the playlist bit with a mask, since the mode may carry other bits at the same time.
    EXPECT_EQ(manager->Mode() & SoundManager::PlaylistActive, 0) << "one path loops that track";
    harness.Step(30);
    EXPECT_TRUE(manager->IsMusicPlaying()) << "still looping after the clip's length";

    // The single path goes in front of the list, giving a, then b, and the two together are played
    // as a playlist.
    manager->PlayMusic(a, Paths{b});
    EXPECT_EQ(manager->Playlist(), (Paths{a, b}));
    EXPECT_EQ(manager->Mode(), SoundManager::NeedMusicSwitch);

    manager->PlayMusic(b);
    EXPECT_EQ(manager->Mode() & SoundManager::PlaylistActive, 0) << "a first path alone loops";
}

TEST_F(SoundManagerPlaylist, StopMusicEndsThePlaylistAndSilencesBothSources) {
    // One-second tracks, so the music is still in the middle of the first one when it is stopped.
    // The silence then comes from StopMusic and not from a track running out.
    manager->StartPlaylist({RegisterTrack("a", 1.0f), RegisterTrack("b", 1.0f)});
    ASSERT_TRUE(manager->IsMusicPlaying());
    manager->StopMusic();
    EXPECT_FALSE(manager->IsMusicPlaying());
    EXPECT_EQ(manager->Mode(), SoundManager::PlayingMusic);
    // With the handler gone, no later track end can start the next track.
    EXPECT_EQ(manager->OnPlaylistTrackChange.Count(), 0u);
    harness.Step(10);
    EXPECT_FALSE(manager->IsMusicPlaying()) << "nothing restarts it";
}

TEST_F(SoundManagerPlaylist, EmptyPlaylistPlaysNothing) {
    manager->StartPlaylist({});
    harness.Step(5);
    EXPECT_FALSE(manager->IsMusicPlaying());
    // -1 marks that no track is selected. The steps before it show that an empty list also
    // survives the updates.
    EXPECT_EQ(manager->PlaylistPointer(), -1);
}

// ---------------------------------------------------------------------------------------
// Crossfade and low-pass snapshots
// ---------------------------------------------------------------------------------------

class SoundManagerSnapshots : public SoundFixture {};

// The first track goes to source 1, the second to source 2 and the third back to source 1. Each
// change fades the mixer to the group of the source now in use.
TEST_F(SoundManagerSnapshots, TracksAlternateSourcesAndSnapshots) {
    Engine::AudioClip* first = MakeClip("first", 1.0f, 0, 0.1f);
    Engine::AudioClip* second = MakeClip("second", 1.0f, 0, 0.1f);
    manager->PlayMusic(first);
    EXPECT_EQ(manager->MusicSource1->Clip(), first);
    manager->PlayMusic(second);
    EXPECT_EQ(manager->MusicSource2->Clip(), second);
    // 100 steps are about 1.67 s, enough for the default crossfade to finish, so the levels read
    // below are final ones.
    harness.Step(100);
    EXPECT_NEAR(GroupDb("Music1"), -80, 1e-3f);
    EXPECT_NEAR(GroupDb("Music2"), 0, 1e-3f);
    manager->PlayMusic(first);
    EXPECT_EQ(manager->MusicSource1->Clip(), first);
    harness.Step(100);
    EXPECT_NEAR(GroupDb("Music1"), 0, 1e-3f);
    EXPECT_NEAR(GroupDb("Music2"), -80, 1e-3f);
}

TEST_F(SoundManagerSnapshots, LowpassTwiceMovesTheMixerOnce) {
    manager->PlayMusic(MakeClip("music", 2.0f, 0, 0.1f));
    // The fade from starting the music has to be over first. Otherwise the transition seen after
    // Lowpass could be that older one.
    harness.Step(100);
    ASSERT_FALSE(mixer->IsTransitioning());

    manager->Lowpass(true);
    EXPECT_TRUE(mixer->IsTransitioning());
    harness.Step(30);  // 0.5 s, past the 0.4 s fade
    EXPECT_FALSE(mixer->IsTransitioning());
    EXPECT_NEAR(GroupCutoff("Music1"), GAME_MUSIC_LOWPASS_HZ, 1e-2f);
    // The manager already has the low-pass on, so no new fade may begin. A restarted one would
    // show up as a transition at once.
    manager->Lowpass(true);
    EXPECT_FALSE(mixer->IsTransitioning()) << "the same request again moves nothing";

    manager->Lowpass(false);
    EXPECT_TRUE(mixer->IsTransitioning());
    harness.Step(30);
    // At or above kOpenCutoff the filter counts as open, so the check does not ask for an exact
    // frequency.
    EXPECT_GE(GroupCutoff("Music1"), Engine::BiquadLowPass::kOpenCutoff);
}

TEST_F(SoundManagerSnapshots, LowpassFollowsTheActiveSource) {
    manager->PlayMusic(MakeClip("one", 2.0f, 0, 0.1f));
    // The second track makes source 2 the active one, so the low-pass must pick that source's
    // snapshot. The one for source 1 would bring the old track back.
    manager->PlayMusic(MakeClip("two", 2.0f, 0, 0.1f));
    harness.Step(100);
    manager->Lowpass(true);
    harness.Step(30);
    EXPECT_NEAR(GroupCutoff("Music2"), GAME_MUSIC_LOWPASS_HZ, 1e-2f);
    EXPECT_NEAR(GroupDb("Music2"), 0, 1e-3f) << "the low-pass keeps source 2 heard";
    EXPECT_NEAR(GroupDb("Music1"), -80, 1e-3f);
}

TEST_F(SoundManagerSnapshots, TrackChangeWhileLowpassedMovesToThePlainSnapshot) {
    manager->PlayMusic(MakeClip("one", 2.0f, 0, 0.1f));
    harness.Step(100);
    manager->Lowpass(true);
    harness.Step(30);
    // A new track fades to the snapshot without the low-pass, although the low-pass is still
    // requested. The manager's flag and the mixer's state therefore differ from here on, and the
    // last two checks pin down both.
    manager->PlayMusic(MakeClip("two", 2.0f, 0, 0.1f));
    harness.Step(100);
    EXPECT_GE(GroupCutoff("Music2"), Engine::BiquadLowPass::kOpenCutoff);
    EXPECT_TRUE(manager->IsLowpass()) << "the request itself stays";
}

// ---------------------------------------------------------------------------------------
// Effects, voice and lookup
// ---------------------------------------------------------------------------------------

class SoundManagerEffects : public SoundFixture {};

TEST_F(SoundManagerEffects, EffectsStayActiveForTheirLength) {
    // The cast selects the overload that takes a clip, because PlaySfx also accepts a path.
    manager->PlaySfx(static_cast<Engine::AudioClip*>(nullptr));
    EXPECT_TRUE(manager->ActiveSfx().empty()) << "a null clip is ignored";

    Engine::AudioClip* click = MakeClip("click", 0.25f, 0, 0.1f);
    manager->PlaySfx(click);
    // The same clip played twice is listed twice: entries stand for sounds being played, not for
    // different clips.
    manager->PlaySfx(click, true, 0.5f);
    EXPECT_EQ(manager->ActiveSfx().size(), 2u);
    // About 0.17 s, still inside the 0.25 s clip. The next ten steps pass its end and must empty
    // the list.
    harness.Step(10);
    EXPECT_EQ(manager->ActiveSfx().size(), 2u);
    harness.Step(10);  // 0.33 s of game time
    EXPECT_TRUE(manager->ActiveSfx().empty());
}

TEST_F(SoundManagerEffects, EffectsByPathLoadTheGeneratedClips) {
    manager->PlaySfx("Audio/SFX/ui_button");
    ASSERT_EQ(manager->ActiveSfx().size(), 1u);
    // The clip is named after the last part of its path.
    EXPECT_EQ(manager->ActiveSfx()[0]->Name(), "ui_button");
    manager->PlaySfx("Audio/SFX/no_such_sound");
    EXPECT_EQ(manager->ActiveSfx().size(), 1u) << "a path without a clip plays nothing";
}

TEST_F(SoundManagerEffects, VoicePlaysOnTheDuckSourceAfterItsDelay) {
    Engine::AudioClip* voice = MakeClip("voice", 0.5f, 0, 0.1f);
    // 0.2 s of delay is 12 steps. The clip is set and counts as playing from the start, but its
    // playback time stays at 0 until the delay is over.
    manager->PlayVoice(voice, 0.2f);
    EXPECT_EQ(manager->DuckSource->Clip(), voice);
    EXPECT_TRUE(manager->DuckSource->IsPlaying()) << "a delayed voice counts as playing";
    harness.Step(6);
    EXPECT_EQ(manager->DuckSource->PlaybackTime(), 0.0f) << "still inside the delay";
    // 18 steps in all, or 0.3 s, puts playback roughly 0.1 s into the half-second clip. The voice
    // is therefore still sounding when StopVoice is called.
    harness.Step(12);
    EXPECT_GT(manager->DuckSource->PlaybackTime(), 0.0f);
    manager->StopVoice();
    EXPECT_FALSE(manager->DuckSource->IsPlaying());
}

TEST_F(SoundManagerEffects, InstanceIsTheManagerInTheScenesAndSurvivesSceneLoads) {
    EXPECT_EQ(SoundManager::Instance(), manager);
    EXPECT_EQ(manager->GetGameObject()->GetScene().Name(), "DontDestroyOnLoad")
        << "a root manager is kept across scene loads";
    // Takes effect at once, so Instance can be asked without a step in between.
    Engine::Object::DestroyImmediate(manager->GetGameObject());
    EXPECT_EQ(SoundManager::Instance(), nullptr) << "never created on demand";
}

// Builds its own harness instead of using the fixture, whose manager comes with a mixer.
TEST(SoundManagerWithoutMixer, WarnsAndLeavesVolumesAlone) {
    Engine::Harness harness;
    // Has to come before the component is added, because the manager looks for its mixer at that
    // point and logs the warning there.
    Engine::Resources::Register("AudioMixer", nullptr);
    Engine::LogCapture log;
    auto* object = Engine::GameObject::Create("Sound");
    auto* manager = object->AddComponent<SoundManager>();
    EXPECT_TRUE(log.Contains("Can't find AudioMixer in the project!"));
    EXPECT_EQ(manager->Music1Snapshot.Get(), nullptr);
    manager->SetBgmVolume(0.9f);
    manager->SetMuteMusic(true);
    manager->Lowpass(true);
    // There is no mixer to read the volume from, so the getter gives 0 even though 0.9 was just
    // written.
    EXPECT_EQ(manager->BgmVolume(), 0.0f);
    // The mute switch lives in the manager itself, so it works without a mixer.
    EXPECT_TRUE(manager->MuteMusic());
}

} // namespace
