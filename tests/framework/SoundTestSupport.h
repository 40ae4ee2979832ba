// Shared pieces of the sound manager tests: a headless engine with the game's mixer and a
// sound manager wired to it, short test clips registered under resource paths, and a
// recording of the rendered mix with level measurements over it.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioOutput.h"
#include "engine/audio/AudioSystem.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/Harness.h"
#include "framework/core/GameAudioAssets.h"
#include "framework/core/SoundManager.h"

namespace SoundTesting {

constexpr int kRate = Engine::AudioSystem::kSampleRate;
// Frames the null output renders in one 1/60 s step.
constexpr int kFramesPerStep = kRate / 60;

// A mono clip: `frequency` 0 gives a constant level (easy to tell apart from a tone).
inline Engine::AudioClip* MakeClip(const std::string& name, float seconds, float frequency, float amplitude) {
    const int frames = static_cast<int>(seconds * kRate);
    Engine::AudioClip* clip = Engine::AudioClip::Create(name, frames, 1, kRate);
    std::vector<float> data(static_cast<size_t>(frames));
    for (int i = 0; i < frames; ++i)
        data[static_cast<size_t>(i)] =
            frequency == 0 ? amplitude : amplitude * static_cast<float>(std::sin(2.0 * 3.14159265358979 * frequency * i / kRate));
    clip->SetData(data, 0);
    return clip;
}

// Mean of the left channel over frames [from, from + count): the constant-level part.
inline float Mean(const std::vector<float>& stereo, size_t from, size_t count) {
    double sum = 0;
    for (size_t i = from; i < from + count; ++i) sum += stereo[2 * i];
    return static_cast<float>(sum / static_cast<double>(count));
}

// Amplitude of the tone part over the frames: RMS around the mean, times sqrt(2).
inline float ToneAmplitude(const std::vector<float>& stereo, size_t from, size_t count) {
    const double mean = Mean(stereo, from, count);
    double sum = 0;
    for (size_t i = from; i < from + count; ++i) sum += (stereo[2 * i] - mean) * (stereo[2 * i] - mean);
    return static_cast<float>(std::sqrt(2.0 * sum / static_cast<double>(count)));
}

// A headless engine with the game's audio assets and a sound manager on a root object.
class SoundFixture : public ::testing::Test {
protected:
    void SetUp() override {
        mixer = RegisterGameAudioAssets();
        ASSERT_NE(mixer, nullptr);
        manager = CreateGameSoundManager();
        ASSERT_NE(manager, nullptr);
        output = new Engine::NullAudioOutput();
        Engine::AudioSystem::Instance()->SetOutput(std::unique_ptr<Engine::AudioOutput>(output));
    }

    // A short clip registered under "Test/<name>" so playlists can load it by path.
    std::string RegisterTrack(const std::string& name, float seconds = 0.05f, float frequency = 0, float amplitude = 0.2f) {
        const std::string path = "Test/" + name;
        Engine::Resources::Register(path, MakeClip(name, seconds, frequency, amplitude));
        return path;
    }

    // Steps frames until the predicate holds; false when it never did.
    bool StepUntil(const std::function<bool()>& predicate, int maxFrames = 120) {
        return harness.StepUntil(predicate, maxFrames);
    }

    std::vector<float> Record(int frames) {
        output->ClearRecorded();
        output->SetRecording(true);
        harness.Step(frames);
        output->SetRecording(false);
        return output->Recorded();
    }

    float GroupDb(const char* group) const { return mixer->FindGroup(group)->VolumeDb(); }
    float GroupCutoff(const char* group) const { return mixer->FindGroup(group)->CutoffHz(); }
    float ParameterDb(const char* name) const {
        float db = 0;
        EXPECT_TRUE(mixer->GetFloat(name, db)) << name;
        return db;
    }

    Engine::Harness harness;
    Engine::AudioMixer* mixer = nullptr;
    SoundManager* manager = nullptr;
    Engine::NullAudioOutput* output = nullptr;
};

} // namespace SoundTesting
