// What the player hears through the game's mixer: a crossfade between two tracks rendered
// frame by frame, the dialog low-pass taking the top off the music, muted effects silent,
// and every generated clip of the game loading by its resource path.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "SoundTestSupport.h"

namespace {

using namespace SoundTesting;

class SoundManagerMix : public SoundFixture {
protected:
    void SetUp() override {
        SoundFixture::SetUp();
        manager->SetMuteMusic(false);
        manager->SetMuteSfx(false);
        manager->SetBgmVolume(0.8f);  // 0 dB: the music group passes its input unchanged
        manager->SetSfxVolume(0.8f);
    }
};

TEST_F(SoundManagerMix, CrossfadeHandsTheMixFromOneTrackToTheOther) {
    // The outgoing track is a constant level, the incoming one a 600 Hz tone (ten whole
    // periods per 1/60 s window), so each window tells their two levels apart.
    manager->PlayTrack(MakeClip("level", 1.0f, 0, 0.25f));
    harness.Step(100);
    manager->PlayTrack(MakeClip("tone", 1.0f, 600, 0.25f));

    const int steps = 96;  // 1.6 s, past the 1.5 s crossfade
    const std::vector<float> mix = Record(steps);
    ASSERT_EQ(mix.size(), static_cast<size_t>(steps * kFramesPerStep * 2));
    std::vector<float> level, tone;
    for (int s = 0; s < steps; ++s) {
        level.push_back(Mean(mix, static_cast<size_t>(s) * kFramesPerStep, kFramesPerStep));
        tone.push_back(ToneAmplitude(mix, static_cast<size_t>(s) * kFramesPerStep, kFramesPerStep));
    }

    EXPECT_NEAR(level.front(), 0.25f, 0.03f) << "the old track starts at full level";
    EXPECT_LT(tone.front(), 0.01f) << "the new one starts silent";
    EXPECT_LT(level.back(), 1e-3f) << "the old track is gone";
    EXPECT_NEAR(tone.back(), 0.25f, 0.01f) << "the new one is at full level";
    for (int s = 1; s < steps; ++s) {
        EXPECT_LE(level[s], level[s - 1] + 1e-4f) << "the old track only fades out, window " << s;
        EXPECT_GE(tone[s], tone[s - 1] - 1e-3f) << "the new track only fades in, window " << s;
    }
    // Halfway, both sit far below full level: the fade is in dB, not linear.
    EXPECT_LT(level[45], 0.01f);
    EXPECT_LT(tone[45], 0.01f);
}

TEST_F(SoundManagerMix, DialogLowpassTakesTheTopOffTheMusic) {
    manager->PlayTrack(MakeClip("high", 1.0f, 6000, 0.25f));
    harness.Step(100);
    const std::vector<float> open = Record(6);
    manager->Lowpass(true);
    harness.Step(30);
    const std::vector<float> cut = Record(6);
    const float before = ToneAmplitude(open, kFramesPerStep, 4 * kFramesPerStep);
    const float after = ToneAmplitude(cut, kFramesPerStep, 4 * kFramesPerStep);
    EXPECT_NEAR(before, 0.25f, 0.02f);
    EXPECT_LT(after, before * 0.05f) << "a 6 kHz tone through an 800 Hz low-pass";
}

TEST_F(SoundManagerMix, MutedEffectsAreSilentAndFadedEffectsFollowThem) {
    Engine::AudioClip* blip = MakeClip("blip", 0.5f, 0, 0.3f);
    manager->PlaySfx(blip);
    EXPECT_NEAR(Mean(Record(3), kFramesPerStep, kFramesPerStep), 0.3f, 0.01f);
    manager->SetMuteSfx(true);
    manager->PlaySfx(blip);
    manager->PlaySfx(blip, true);
    EXPECT_EQ(Mean(Record(3), kFramesPerStep, kFramesPerStep), 0.0f);
}

TEST_F(SoundManagerMix, EffectVolumeScalesTheOneShot) {
    manager->PlaySfx(MakeClip("soft", 0.5f, 0, 0.4f), false, 0.5f);
    EXPECT_NEAR(Mean(Record(3), kFramesPerStep, kFramesPerStep), 0.2f, 0.01f);
}

TEST_F(SoundManagerMix, EveryGameClipLoadsAndSounds) {
    const char* paths[] = {
        "Audio/SFX/ui_button",       "Audio/SFX/ui_window_out", "Audio/SFX/corvatto_transition_whoosh",
        "Audio/SFX/gallery_1",       "Audio/SFX/gallery_2",     "Audio/SFX/poly_fuse_v2",
        "Audio/SFX/poly_fuse_v3",    "Audio/BGM/millions_of_pixels",
    };
    for (const char* path : paths) {
        Engine::AudioClip* clip = SoundManager::GetClip(path);
        ASSERT_NE(clip, nullptr) << path;
        EXPECT_EQ(clip->Channels(), 1) << path;
        EXPECT_GT(clip->Length(), 0.05f) << path;
        EXPECT_LT(clip->Length(), 10.0f) << path;
        float peak = 0;
        for (float sample : clip->Data()) peak = std::max(peak, std::abs(sample));
        EXPECT_GT(peak, 0.3f) << path << " is not silent";
        EXPECT_LE(peak, 1.0f) << path;
    }
    manager->PlayMusic(std::string("Audio/BGM/millions_of_pixels"));
    const std::vector<float> music = Record(30);
    EXPECT_GT(ToneAmplitude(music, 0, 30 * kFramesPerStep), 0.01f) << "the start-up music is heard";
}

TEST_F(SoundManagerMix, RegisteringTwiceKeepsOneMixer) {
    EXPECT_EQ(RegisterGameAudioAssets(), mixer);
    EXPECT_EQ(Engine::Resources::Load<Engine::AudioMixer>("AudioMixer"), mixer);
    for (const char* name : {"Music1", "Music2", "Music1Lowpass", "Music2Lowpass"})
        EXPECT_NE(mixer->FindSnapshot(name), nullptr) << name;
    EXPECT_EQ(manager->Music2LPSnapshot.Get(), mixer->FindSnapshot("Music2Lowpass"));
}

} // namespace
