// The mixer as the game hears it: a snapshot transition ramps a group's level over time,
// the low-pass lowers a high tone and leaves a low one, exposed parameters set the level,
// and sources play, loop, delay and stop.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/runtime/Harness.h"
#include "engine/scene/GameObject.h"

namespace {

using namespace Engine;

// Frames per second of the mix, so kRate / 10 frames are a tenth of a second in the windows below.
constexpr int kRate = AudioSystem::kSampleRate;

// Frequency 0 gives a constant level, whose root mean square is the amplitude itself, while a sine
// gives the amplitude divided by the square root of 2. The expected levels in the tests rest on
// these two facts.
AudioClip* Tone(float frequency, float seconds, float amplitude = 0.5f) {
    int frames = static_cast<int>(seconds * kRate);
    AudioClip* clip = AudioClip::Create("tone", frames, 1, kRate);
    std::vector<float> data(frames);
    for (int i = 0; i < frames; ++i)
        data[i] = frequency == 0 ? amplitude : amplitude * std::sin(2.0 * 3.14159265358979 * frequency * i / kRate);
    clip->SetData(data, 0);
    return clip;
}

// Root mean square of the left channel over interleaved stereo frames [from, to).
float Rms(const std::vector<float>& stereo, size_t from, size_t to) {
    // The sum is kept in double so that many small squares do not lose precision. The range must
    // not be empty, since its length is the divisor.
    double sum = 0;
    for (size_t i = from; i < to; ++i) sum += double(stereo[2 * i]) * stereo[2 * i];
    return static_cast<float>(std::sqrt(sum / double(to - from)));
}

class AudioMixTest : public ::testing::Test {
protected:
    void SetUp() override {
        system = AudioSystem::Instance();
        // The system takes ownership in the next line; the plain pointer is kept to control the
        // recording and must not be deleted here.
        output = new NullAudioOutput();
        system->SetOutput(std::unique_ptr<AudioOutput>(output));
        mixer = std::make_unique<AudioMixer>();
        music = mixer->AddGroup("Music1");
        mixer->ExposeParameter("BgmVolume", music, AudioMixerProperty::Volume);
        source = GameObject::Create("music")->AddComponent<AudioSource>();
        source->SetOutputAudioMixerGroup(music);
        source->SetLoop(true);
    }
    // Clears the earlier recording first, so the result covers just these frames. A step is 1/60
    // s, so 6 frames give a tenth of a second.
    std::vector<float> Record(int frames) {
        output->ClearRecorded();
        output->SetRecording(true);
        harness.Step(frames);
        output->SetRecording(false);
        return output->Recorded();
    }

    // Declared first, so the runtime exists before SetUp uses it and is destroyed after the mixer.
    Harness harness;
    AudioSystem* system = nullptr;
    NullAudioOutput* output = nullptr;
    std::unique_ptr<AudioMixer> mixer;
    AudioMixerGroup* music = nullptr;
    AudioSource* source = nullptr;
};

TEST_F(AudioMixTest, SnapshotTransitionRampsTheLevelOverItsDuration) {
    AudioMixerSnapshot* quiet = mixer->AddSnapshot("Quiet");
    quiet->SetValue(music, AudioMixerProperty::Volume, -80);
    AudioMixerSnapshot* loud = mixer->AddSnapshot("Loud");
    loud->SetValue(music, AudioMixerProperty::Volume, 0);
    EXPECT_EQ(mixer->FindSnapshot("Loud"), loud);
    EXPECT_EQ(mixer->FindSnapshot("Missing"), nullptr);

    // A duration of 0 applies the quiet level at once, so the ramp starts from near silence.
    quiet->TransitionTo(0);
    // A constant, looping tone, so changes in the measured level come from the mixer and not from
    // the clip.
    source->SetClip(Tone(0, 1.0f));
    source->Play();
    loud->TransitionTo(1.0f);
    std::vector<float> mix = Record(60);  // one second at 1/60 s
    const size_t window = kRate / 10;
    std::vector<float> levels;
    // The mix is interleaved stereo, so half its size is the frame count; one second gives about
    // ten windows.
    for (size_t start = 0; start + window <= mix.size() / 2; start += window) levels.push_back(Rms(mix, start, start + window));
    ASSERT_GE(levels.size(), 9u);
    EXPECT_LT(levels.front(), 0.01f);
    // The level may not fall from one window to the next; the small allowance absorbs rounding.
    for (size_t i = 1; i < levels.size(); ++i) EXPECT_GE(levels[i] + 1e-4f, levels[i - 1]) << "window " << i;
    EXPECT_FALSE(mixer->IsTransitioning());
    EXPECT_NEAR(Rms(Record(6), 0, kRate / 10), 0.5f, 0.01f);
}

TEST_F(AudioMixTest, LowPassLowersAHighToneAndKeepsALowOne) {
    source->SetClip(Tone(8000, 1.0f));
    source->Play();
    // Measures from 0.05 s to 0.2 s, leaving out the start, where the sound and the filter still
    // settle.
    float open = Rms(Record(12), kRate / 20, kRate / 5);
    // The 8000 Hz tone lies twenty times above this cutoff, the 100 Hz tone below at a quarter of
    // it. The cutoff stays set for both.
    music->SetCutoffHz(400);
    float filtered = Rms(Record(12), kRate / 20, kRate / 5);
    EXPECT_NEAR(open, 0.5f / std::sqrt(2.0f), 0.02f);
    EXPECT_LT(filtered, open * 0.05f);

    source->SetClip(Tone(100, 1.0f));
    source->Play();
    float low = Rms(Record(12), kRate / 20, kRate / 5);
    EXPECT_NEAR(low, 0.5f / std::sqrt(2.0f), 0.03f);
}

TEST_F(AudioMixTest, ExposedParameterSetsTheGroupLevelInDecibels) {
    EXPECT_TRUE(mixer->SetFloat("BgmVolume", -20));
    float value = 0;
    EXPECT_TRUE(mixer->GetFloat("BgmVolume", value));
    EXPECT_FLOAT_EQ(value, -20);
    EXPECT_FALSE(mixer->SetFloat("Nope", 1));
    source->SetClip(Tone(0, 1.0f));
    source->Play();
    // The tone's 0.5 times 10^(-20/20) is 0.05.
    EXPECT_NEAR(Rms(Record(6), 0, kRate / 20), 0.05f, 0.002f);  // -20 dB is a tenth
}

TEST_F(AudioMixTest, SourcesPlayOnceLoopDelayAndStop) {
    source->SetLoop(false);
    source->SetClip(Tone(0, 0.1f));
    source->Play();
    EXPECT_TRUE(source->IsPlaying());
    // Twice the clip's 0.1 s, so without looping it must have ended by itself; the looping run
    // below lasts as long and must still play.
    harness.Step(12);  // 0.2 s
    EXPECT_FALSE(source->IsPlaying());

    source->SetLoop(true);
    source->Play();
    harness.Step(12);
    EXPECT_TRUE(source->IsPlaying());
    source->Stop();
    EXPECT_FALSE(source->IsPlaying());

    source->PlayDelayed(0.5f);
    std::vector<float> mix = Record(60);
    // The sound is due at 0.5 s. Silence is checked up to 0.4 s and sound from 0.6 s, which leaves
    // a tenth of a second on either side for block timing.
    EXPECT_LT(Rms(mix, 0, kRate * 4 / 10), 1e-4f);
    EXPECT_GT(Rms(mix, kRate * 6 / 10, kRate * 9 / 10), 0.4f);

    source->PlayOneShot(Tone(0, 0.05f, 0.25f));
    // The delayed loop is still playing, so the one-shot adds a second voice instead of replacing
    // it.
    EXPECT_EQ(system->ActiveVoiceCount(), 2);
    source->GetGameObject()->SetActive(false);  // a disabled source goes silent
    EXPECT_EQ(system->ActiveVoiceCount(), 0);
}

}  // namespace
