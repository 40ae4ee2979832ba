// The post-processing stack as a camera effect: the chromatic aberration changes the image
// only while its model is on with an intensity, and grows towards the image's edges.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "RenderFixture.h"
#include "engine/render/PostProcessing.h"

namespace RenderTest {
namespace {

using PostProcessingStack = OffscreenFixture;

// Colour fringe of a pixel: how far its red and blue differ.
int Fringe(const Color32& pixel) { return std::abs(static_cast<int>(pixel.r) - static_cast<int>(pixel.b)); }

TEST_F(PostProcessingStack, ChromaticAberration_FringesTheEdgesOnlyWhileOnWithAnIntensity) {
    struct Case {
        const char* name;
        bool profile;
        bool enabled;
        float intensity;
        bool fringed;
    };
    const Case cases[] = {
        {"no profile: a plain copy", false, false, 0.0f, false},
        {"off with an intensity", true, false, 1.0f, false},
        {"on with intensity 0", true, true, 0.0f, false},
        {"on with intensity 1", true, true, 1.0f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        Camera* camera = MakeCamera(Color::Black());
        // A white square over most of the view: its corners sit where the fringe is widest.
        MakeQuad(Color32(255, 255, 255, 255), Vector3(), 1.6f);
        auto* stack = camera->GetGameObject()->AddComponent<PostProcessingBehaviour>();
        if (c.profile) {
            PostProcessingProfile* profile = PostProcessingProfile::Create("Profile");
            profile->chromaticAberration.SetEnabled(c.enabled);
            profile->chromaticAberration.SetSettings({c.intensity});
            stack->SetProfile(profile);
        }
        harness->Step();
        if (const char* folder = std::getenv("VELMORA_SHOT_DIR"); folder && c.fringed)
            Graphics::CaptureScreenshot(std::string(folder) + "/post-processing-aberration.png");
        EXPECT_TRUE(Near(Center(), Color32(255, 255, 255, 255))) << "the centre never moves";
        int widest = 0;
        for (int x = 0; x < kSize; ++x) widest = std::max(widest, Fringe(Pixel(x, 58)));
        if (c.fringed) {
            EXPECT_GT(widest, 60) << "red and blue part at the square's top edge";
        } else {
            EXPECT_LE(widest, 2) << "the image is unchanged";
        }
    }
}

} // namespace
} // namespace RenderTest
