// The sphere's post-processing: the chromatic-aberration ramp that follows the sphere's
// state, and the sphere's own aberration pass on a camera, drawn offscreen.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PostProcessing.h"
#include "engine/render/RenderBackend.h"
#include "engine/runtime/Harness.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "puzzle/PostProcessingController.h"
#include "puzzle/SphereAberrationColor.h"
#include "puzzle/SphereObject.h"
#include "storage/StorageEngineFixture.h"

namespace {

using Engine::Vector3;

// The ramp tests run against this fixture. SetUp gives each test a fresh harness, MakeController
// fills profile, Raise starts a ramp, and the harness steps move it along.
class SpherePostProcessing : public ::testing::Test {
protected:
    void SetUp() override { harness = std::make_unique<Engine::Harness>(); }

    // The effect starts enabled only when intensity is above zero, so a controller made at 0
    // begins switched off. The profile is kept in the fixture as well, because Intensity and On
    // read through it; call this before either of them.
    PostProcessingController* MakeController(float intensity, float in, float out, float coefficient) {
        profile = Engine::PostProcessingProfile::Create("Sphere");
        profile->chromaticAberration.SetEnabled(intensity > 0.0f);
        profile->chromaticAberration.SetSettings({intensity});
        auto* controller = Engine::GameObject::Create("PostProcessing")->AddComponent<PostProcessingController>();
        controller->postProcessingProfile = profile;
        controller->availabilityTime = in;
        controller->unavailabilityTime = out;
        controller->aberrationCoefficient = coefficient;
        return controller;
    }

    float Intensity() const { return profile->chromaticAberration.GetSettings().intensity; }
    bool On() const { return profile->chromaticAberration.Enabled(); }
    // The event is static, so a state change can be announced without any SphereObject in the
    // scene.
    static void Raise(SphereState state) { SphereObject::OnSphereStateChange().Invoke(state); }

    std::unique_ptr<Engine::Harness> harness;
    Engine::PostProcessingProfile* profile = nullptr;
};

TEST_F(SpherePostProcessing, Controller_RampsInWhileTheSphereIsSetUpAndOutAtTheAutocomplete) {
    struct Sample {
        // Counted from the state change, not from the previous sample, so samples must be listed
        // in rising order.
        float after;  // seconds since the state change
        float intensity;
        bool on;
    };
    struct Case {
        const char* name;
        float start, in, out;
        SphereState state;
        std::vector<Sample> samples;
    };
    // The speed comes from the in time, even on the way out. In the second case that is 1 / 0.5 =
    // 2 per second: 0.75 after 0.125 s, and it would be 0.5 at 0.25 s, but the out time ends
    // there, so the value jumps to 0 and the effect goes off.
    const Case cases[] = {
        {"in: on at once, 2 per second for 0.5 s", 0.0f, 0.5f, 0.5f, SphereState::Initializing,
         {{0.0f, 0.0f, true}, {0.25f, 0.5f, true}, {0.5f, 1.0f, true}, {1.0f, 1.0f, true}}},
        {"out at the in rate, cut at 0.25 s, then off", 1.0f, 0.5f, 0.25f, SphereState::AutoComplete,
         {{0.0f, 1.0f, true}, {0.125f, 0.75f, true}, {0.25f, 0.0f, false}, {1.0f, 0.0f, false}}},
        {"out over the same length ends exactly at 0", 1.0f, 0.5f, 0.5f, SphereState::AutoComplete,
         {{0.25f, 0.5f, true}, {0.5f, 0.0f, false}}},
    };
    // An eighth is exact in binary and every sample time is a multiple of it, so the steps land on
    // the sample times without drift.
    const float dt = 0.125f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The old harness is destroyed before the next is built; assigning make_unique directly
        // would have both alive for a moment.
        harness.reset();
        harness = std::make_unique<Engine::Harness>();
        MakeController(c.start, c.in, c.out, 1.0f);
        harness->Step(1, dt);
        Raise(c.state);
        float elapsed = 0.0f;
        for (const Sample& s : c.samples) {
            // A sample at 0 s takes no step at all, so it checks what the event handler itself
            // did. The small margin keeps rounding from adding an extra step.
            while (elapsed + 1e-4f < s.after) {
                harness->Step(1, dt);
                elapsed += dt;
            }
            EXPECT_NEAR(Intensity(), s.intensity, 1e-4f) << "after " << s.after << " s";
            EXPECT_EQ(On(), s.on) << "after " << s.after << " s";
        }
    }
}

TEST_F(SpherePostProcessing, Controller_IgnoresOtherStatesAndListensOnlyWhileEnabled) {
    PostProcessingController* controller = MakeController(0.0f, 0.5f, 0.5f, 1.0f);
    // None of these states may start a ramp; the check follows the event directly, with no frame
    // between.
    for (SphereState state : {SphereState::None, SphereState::Arriving, SphereState::Collecting, SphereState::Departuring,
                              SphereState::AfterDeparturing}) {
        Raise(state);
        EXPECT_FALSE(controller->IsAberrationChanging()) << static_cast<int>(state);
    }
    // While disabled, the controller must miss the event. The 60 steps make one second, twice the
    // ramp's 0.5 s, so a ramp started by mistake would have reached its end and shown up.
    controller->SetEnabled(false);
    Raise(SphereState::Initializing);
    harness->Step(60, 1.0f / 60.0f);
    EXPECT_FALSE(On());
    EXPECT_FLOAT_EQ(Intensity(), 0.0f);
    controller->SetEnabled(true);
    Raise(SphereState::Initializing);
    harness->Step(60, 1.0f / 60.0f);
    EXPECT_TRUE(On());
    EXPECT_FLOAT_EQ(Intensity(), 1.0f);
}

TEST_F(SpherePostProcessing, Controller_ANewRampStartsFromWhereTheRunningOneStands) {
    MakeController(0.0f, 1.0f, 1.0f, 1.0f);
    harness->Step(1, 0.25f);
    Raise(SphereState::Initializing);
    // Two steps of 0.25 s at 1 per second bring the value to 0.5, halfway up, before the opposite
    // state interrupts.
    harness->Step(2, 0.25f);
    ASSERT_NEAR(Intensity(), 0.5f, 1e-4f);
    Raise(SphereState::AutoComplete);
    // The new ramp spreads the remaining distance over the full second: 0.5 - 0.5 * 0.25 = 0.375.
    // Starting again from 1 would give 0.75.
    harness->Step(1, 0.25f);
    EXPECT_NEAR(Intensity(), 0.375f, 1e-4f) << "down from 0.5 at 0.5 per second";
    // With the step before, 1.25 s have passed, which is beyond the ramp's 1 s, so the value must
    // rest at 0 and the effect be off.
    harness->Step(4, 0.25f);
    EXPECT_FLOAT_EQ(Intensity(), 0.0f);
    EXPECT_FALSE(On());
}

TEST_F(SpherePostProcessing, Controller_ARampOfNoLengthOrWithoutAProfileStaysFinite) {
    // An in time of 0 leaves no length to derive a speed from. The value has to stay at 0.5 until
    // the out time of 0.25 s, two steps, is over, and never become infinite or NaN.
    PostProcessingController* controller = MakeController(0.5f, 0.0f, 0.25f, 1.0f);
    Raise(SphereState::AutoComplete);
    harness->Step(1, 0.125f);
    EXPECT_FLOAT_EQ(Intensity(), 0.5f) << "holds";
    harness->Step(1, 0.125f);
    EXPECT_FLOAT_EQ(Intensity(), 0.0f) << "then steps to the target";
    // Only the controller's reference is cleared. A ramp requested without a profile must not be
    // left running.
    controller->postProcessingProfile.Reset();
    controller->SetNewAberrationValue(1.0f);
    harness->Step(4, 0.125f);
    EXPECT_FALSE(controller->IsAberrationChanging());
}

// The pass reads the theme, so the player's file and the foundation are up.
class SphereAberrationPass : public StorageTesting::StorageEngineFixture {
protected:
    // The pixel positions in the fringe test are worked out for 64 pixels across; another size
    // moves the square's edge away from them.
    static constexpr int kSize = 64;
    void SetUp() override {
        auto backend = Engine::RenderBackend::CreateOffscreen(kSize, kSize);
        // A fatal failure in SetUp makes gtest skip the test body, so no test draws without a
        // backend.
        ASSERT_NE(backend, nullptr) << "offscreen GL ES 3.0 through EGL is needed";
        Engine::Graphics::SetBackend(std::move(backend));
    }
    // A camera with the pass that sees x and y in [-1, 1], looking at a white square of side
    // 1.2 in the middle, black against the light theme's background.
    SphereAberrationColor* MakePass() {
        Engine::GameObject* object = Engine::GameObject::Create("SphereCamera");
        object->GetTransform()->SetPosition(Vector3(0, 0, -10));
        auto* camera = object->AddComponent<Engine::Camera>();
        camera->SetOrthographic(true);
        // The size is half the view's height. Two units over 64 pixels make 32 pixels per unit.
        camera->SetOrthographicSize(1.0f);
        camera->SetClearFlags(Engine::CameraClearFlags::SolidColor);
        Engine::Mesh* mesh = Engine::Mesh::Create("Square");
        mesh->SetVertices({{-0.6f, -0.6f, 0}, {-0.6f, 0.6f, 0}, {0.6f, 0.6f, 0}, {0.6f, -0.6f, 0}});
        const Engine::Color32 black(0, 0, 0, 255);
        // With black at all four corners the square is evenly black, so a low channel in a pixel
        // means square and a high one means background.
        mesh->SetColors32({black, black, black, black});
        mesh->SetTriangles({0, 1, 2, 2, 3, 0});
        Engine::GameObject* square = Engine::GameObject::Create("Square");
        square->AddComponent<Engine::MeshFilter>()->SetSharedMesh(mesh);
        square->AddComponent<Engine::MeshRenderer>()->SetSharedMaterial(Engine::Material::Create("Unlit/VertexColor"));
        return object->AddComponent<SphereAberrationColor>();
    }

    // The camera's image, copied to the screen, at pixel (x, y).
    static Engine::Color32 ImagePixel(SphereAberrationColor* pass, int x, int y) {
        Engine::Graphics::Blit(pass->RenderTexture(), nullptr);
        Engine::Color32 pixel;
        // ReadPixels must read the screen that Blit has just filled, so the screen is made the
        // target first. Step the harness before calling this, or the texture lacks the current
        // settings.
        Engine::Graphics::Backend().SetRenderTarget(nullptr);
        Engine::Graphics::Backend().ReadPixels(x, y, 1, 1, &pixel);
        return pixel;
    }
};

TEST_F(SphereAberrationPass, Pass_SendsItsValuesOnlyWhenTheyChange) {
    SphereAberrationColor* pass = MakePass();
    harness->Step();
    Engine::Material* material = pass->Material();
    ASSERT_NE(material, nullptr);
    EXPECT_NEAR(material->GetFloat("_ChromaticAberration"), 0.015f, 1e-6f) << "0.15 times 0.1";
    const Engine::Vector4 centre = material->GetVector("_Center");
    EXPECT_EQ(centre, Engine::Vector4(0.5f, 0.5f, 0.0f, 0.0f));
    // A marker in the material shows whether the pass wrote the values again.
    material->SetFloat("_ChromaticAberration", -7.0f);
    // These equal the values already in use, so the marker must survive the next frame.
    pass->SetAberrationFactor(0.15f);
    pass->SetAberrationCenter(Engine::Vector2(0.5f, 0.5f));
    harness->Step();
    EXPECT_FLOAT_EQ(material->GetFloat("_ChromaticAberration"), -7.0f) << "the same values are not sent again";
    // A real change overwrites the marker: 0.3 * 0.1 = 0.03.
    pass->SetAberrationFactor(0.3f);
    harness->Step();
    EXPECT_NEAR(material->GetFloat("_ChromaticAberration"), 0.03f, 1e-6f);
    pass->SetAberrationCenter(Engine::Vector2(0.25f, 0.75f));
    harness->Step();
    EXPECT_EQ(material->GetVector("_Center"), Engine::Vector4(0.25f, 0.75f, 0.0f, 0.0f));
}

TEST_F(SphereAberrationPass, Pass_RendersTheCameraIntoAScreenSizedTextureAndFreesItAfter) {
    SphereAberrationColor* pass = MakePass();
    harness->Step();
    auto* camera = pass->GetComponent<Engine::Camera>();
    Engine::RenderTexture* texture = pass->RenderTexture();
    EXPECT_EQ(camera->TargetTexture(), texture);
    EXPECT_EQ(texture->Width(), Engine::Screen::Width());
    EXPECT_EQ(texture->Height(), Engine::Screen::Height());
    EXPECT_EQ(texture->Depth(), 0);
    EXPECT_EQ(texture->AntiAliasing(), 2);
    EXPECT_FLOAT_EQ(camera->BackgroundColor().a, 0.0f);
    // The handles are taken while the pass still exists, since it cannot be asked for them after
    // its object is destroyed. They test false once their targets are gone.
    Engine::Ref<Engine::RenderTexture> textureHandle = texture;
    Engine::Ref<Engine::Material> materialHandle = pass->Material();
    Engine::Object::Destroy(pass->GetGameObject());
    harness->Step();
    EXPECT_FALSE(textureHandle);
    EXPECT_FALSE(materialHandle);
}

TEST_F(SphereAberrationPass, Pass_FringesThePiecesAwayFromTheCentre) {
    SphereAberrationColor* pass = MakePass();
    // The same two pixels are first read with no aberration, so the later differences can only
    // come from the factor.
    pass->SetAberrationFactor(0.0f);
    harness->Step();
    // On the middle row the shift away from the centre is practically horizontal, so only the
    // square's right edge matters.
    const int row = kSize / 2;
    // Just outside the square's right edge (x = 0.6 is at pixel 51.2) and just inside it.
    const Engine::Color32 plainOutside = ImagePixel(pass, 52, row);
    const Engine::Color32 plainInside = ImagePixel(pass, 50, row);
    EXPECT_GT(plainOutside.r, 200) << "no aberration: the background";
    EXPECT_LT(plainInside.b, 20) << "no aberration: the square";
    pass->SetAberrationFactor(1.0f);
    harness->Step();
    if (const char* shot = std::getenv("VELMORA_SHOT_DIR")) {
        Engine::Graphics::Blit(pass->RenderTexture(), nullptr);
        Engine::Graphics::CaptureScreenshot(std::string(shot) + "/sphere-aberration.png");
    }
    // Red is read from nearer the centre, blue from further out: about two pixels here.
    const Engine::Color32 outside = ImagePixel(pass, 52, row);
    const Engine::Color32 inside = ImagePixel(pass, 50, row);
    EXPECT_LT(outside.r, 50) << "the square's red edge reaches out past it";
    EXPECT_GT(outside.b, 200);
    EXPECT_GT(inside.b, 200) << "the background's blue reaches into the square";
    EXPECT_LT(inside.r, 50);
    // The shift shrinks to nothing towards the centre, so red and blue both still come from the
    // black square here.
    const Engine::Color32 centre = ImagePixel(pass, row, row);
    EXPECT_LT(centre.r + centre.b, 20) << "the centre does not move";
}

} // namespace
