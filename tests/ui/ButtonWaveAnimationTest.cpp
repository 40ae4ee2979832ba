// The button's shader wave: its own material copy, the periodic waves and the one-off wave
// while the periodic ones are off.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/runtime/Harness.h"
#include "engine/scene/GameObject.h"
#include "ui/ButtonWaveAnimation.h"

namespace {

// Samples the wave's progress value once per frame and checks when waves start, how long they last
// and which material they write to. MakeWave builds the object and remembers its renderer and
// shared material, and Record steps the harness and collects the values. The tests run one frame
// after MakeWave before they use the wave's material.
constexpr float FRAME = 1.0f / 60.0f;

int Frames(float seconds) { return static_cast<int>(std::lround(seconds / FRAME)); }

class ButtonWaveAnimationTest : public ::testing::Test {
protected:
    ButtonWaveAnimation* MakeWave() {
        Engine::GameObject* go = Engine::GameObject::Create("Button");
        renderer = go->AddComponent<Engine::MeshRenderer>();
        shared = Engine::Material::Create("Unlit/Color");
        // Set before the wave component is added, so that there is a material to copy.
        renderer->SetSharedMaterial(shared);
        return go->AddComponent<ButtonWaveAnimation>();
    }

    // "_Progress" over `seconds`, one value per frame.
    std::vector<float> Record(ButtonWaveAnimation* wave, float seconds) {
        std::vector<float> values;
        for (int i = 0; i < Frames(seconds); ++i) {
            harness.Step(1, FRAME);
            values.push_back(wave->WaveMaterial()->GetFloat(ButtonWaveAnimation::PROGRESS));
        }
        return values;
    }

    Engine::Harness harness;
    Engine::MeshRenderer* renderer = nullptr;
    Engine::Material* shared = nullptr;
};

TEST_F(ButtonWaveAnimationTest, Waves_EveryPeriodOnItsOwnMaterialCopy) {
    ButtonWaveAnimation* wave = MakeWave();
    harness.Step(1, FRAME);
    ASSERT_NE(wave->WaveMaterial(), nullptr);
    EXPECT_NE(wave->WaveMaterial(), shared) << "the shared material is left alone";
    EXPECT_EQ(renderer->SharedMaterial(), wave->WaveMaterial());

    // Four seconds hold one whole wave, from 3 s to about 3.67 s.
    const std::vector<float> values = Record(wave, 4.0f);
    // The wave writes 0 on its first frame and keeps its last value once it ended.
    int first = -1, last = -1;
    float top = 0.0f;
    for (int i = 0; i < static_cast<int>(values.size()); ++i)
        if (values[i] > top) {
            // The first value above zero comes one frame after the wave wrote its 0, hence i - 1.
            // Later rises move only `last`, which ends on the peak.
            if (first < 0) first = i - 1;
            last = i;
            top = values[i];
        }
    ASSERT_GE(first, 0);
    // If the first rise is at index 180, `first` is 179 and 180 frames make 3 s. The tolerance is
    // three frames, 0.05 s.
    EXPECT_NEAR((first + 1) * FRAME, 3.0f, 3 * FRAME) << "the first wave comes one period after the start";
    EXPECT_NEAR((last - first + 1) * FRAME, 1.0f / 1.5f, 3 * FRAME) << "one wave lasts 1 / Speed";
    EXPECT_LT(top, ButtonWaveAnimation::WAVE_MAX);
    EXPECT_GT(top, 0.95f * ButtonWaveAnimation::WAVE_MAX);
    EXPECT_FLOAT_EQ(shared->GetFloat(ButtonWaveAnimation::PROGRESS), 0.0f);
}

TEST_F(ButtonWaveAnimationTest, Invoke_RunsAWaveWhileThePeriodicOnesAreOff) {
    ButtonWaveAnimation* wave = MakeWave();
    wave->EnabledWave = false;
    harness.Step(1, FRAME);
    // Seven seconds cover two periods of 3 s, so a periodic wave would show.
    for (float value : Record(wave, 7.0f)) EXPECT_FLOAT_EQ(value, 0.0f);
    wave->Invoke();
    // Half a second is shorter than the 0.67 s wave, so the recording ends while the value is
    // still rising.
    const std::vector<float> values = Record(wave, 0.5f);
    EXPECT_GT(values.back(), values.front());
    EXPECT_GT(values.back(), 0.0f);
}

TEST_F(ButtonWaveAnimationTest, Destroy_TakesItsMaterialCopyWithIt) {
    ButtonWaveAnimation* wave = MakeWave();
    harness.Step(1, FRAME);
    // The reference turns false once its material is destroyed, which a raw pointer could not
    // show.
    Engine::Ref<Engine::Material> copy(wave->WaveMaterial());
    ASSERT_TRUE(copy);
    // Destroys only the component; the object and its renderer stay.
    Engine::Object::Destroy(wave);
    harness.Step(1, FRAME);
    EXPECT_FALSE(copy) << "the copy is not left behind";
    EXPECT_NE(Engine::Ref<Engine::Material>(shared).Get(), nullptr) << "the renderer's own material stays";
}

} // namespace
