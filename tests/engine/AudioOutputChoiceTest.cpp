// Where the mix goes: with a window the sound device (here SDL's disk driver, which writes
// what it plays to a file), headless the null output even where a device could open, and
// the null output again when no device opens.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/runtime/Harness.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/LogCapture.h"
#include "support/BoundedWait.h"
#include "support/ScopedEnv.h"

namespace {

using namespace Engine;

// The level of the test's steady tone.
constexpr float kLevel = 0.5f;

// Whether the file holds a float sample at the tone's level (the disk driver writes the
// device's own format, 32-bit float stereo here).
bool FileHoldsTheTone(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    for (size_t i = 0; i + sizeof(float) <= bytes.size(); i += sizeof(float)) {
        float sample = 0;
        std::memcpy(&sample, bytes.data() + i, sizeof(float));
        if (std::fabs(sample - kLevel) < 1e-3f) return true;
    }
    return false;
}

struct OutputCase {
    const char* name;
    bool windowed;
    // SDL's audio driver for the case.
    const char* driver;
    bool device;
};

class AudioOutputChoiceTest : public ::testing::TestWithParam<OutputCase> {
protected:
    void SetUp() override {
        file = (std::filesystem::temp_directory_path() / ("velmora_disk_audio_" + std::to_string(getpid()) + ".raw")).string();
        std::filesystem::remove(file);
    }
    void TearDown() override { std::filesystem::remove(file); }

    std::string file;
};

TEST_P(AudioOutputChoiceTest, ChooseOutput_UsesTheDeviceOnlyWithAWindow) {
    const OutputCase& c = GetParam();
    TestSupport::ScopedEnv driver("SDL_AUDIODRIVER", c.driver);
    TestSupport::ScopedEnv diskFile("SDL_DISKAUDIOFILE", file.c_str());
    {
        Harness harness;
        AudioSystem* system = AudioSystem::Instance();
        LogCapture log;
        EXPECT_EQ(system->ChooseOutput(c.windowed), c.device);
        EXPECT_EQ(dynamic_cast<SdlAudioOutput*>(&system->Output()) != nullptr, c.device);
        EXPECT_EQ(dynamic_cast<NullAudioOutput*>(&system->Output()) != nullptr, !c.device);
        // Headless nothing starts SDL's audio at all.
        EXPECT_EQ((SDL_WasInit(SDL_INIT_AUDIO) & SDL_INIT_AUDIO) != 0, c.device);
        EXPECT_EQ(log.Contains("No sound device"), c.windowed && !c.device);

        AudioClip* clip = AudioClip::Create("steady", AudioSystem::kSampleRate, 1, AudioSystem::kSampleRate);
        clip->SetData(std::vector<float>(AudioSystem::kSampleRate, kLevel), 0);
        auto* source = GameObject::Create("source")->AddComponent<AudioSource>();
        source->SetClip(clip);
        source->SetLoop(true);
        source->Play();
        harness.Step(3);
        if (c.device) {
            // The mix reaches the device: the driver writes the tone into its file.
            EXPECT_TRUE(TestSupport::WaitUntil([&] {
                harness.Step(1);
                return FileHoldsTheTone(file);
            }, std::chrono::seconds(20)));
        } else {
            EXPECT_FALSE(std::filesystem::exists(file));
        }
    }
    // Closing the device gives SDL's audio back.
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO) & SDL_INIT_AUDIO, 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Devices, AudioOutputChoiceTest,
    ::testing::Values(OutputCase{"WindowWithDevice", true, "disk", true}, OutputCase{"HeadlessWithDevice", false, "disk", false},
                      OutputCase{"WindowWithoutDevice", true, "no_such_driver", false}),
    [](const ::testing::TestParamInfo<OutputCase>& info) { return std::string(info.param.name); });

} // namespace
