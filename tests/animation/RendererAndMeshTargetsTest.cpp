// Colour tweens through the renderer, sprite-renderer, vertex-colour and mesh-material
// targets: values over frames, which objects share the change, a target destroyed mid-tween,
// missing colour sources, and the component and selectable extensions.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "TweenTestSupport.h"
#include "animation/actions/ColorActions.h"
#include "animation/targets/MeshMatTweenTarget.h"
#include "animation/targets/MeshTweenTarget.h"
#include "animation/targets/RendererTargetExtension.h"
#include "animation/targets/SceneComponentTargetExtension.h"
#include "animation/targets/SpriteRendererTargetExtension.h"
#include "animation/targets/TransformTargetExtension.h"
#include "animation/targets/TweenTargetSelectableExtension.h"
#include "engine/render/Image.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "ui/Selectable.h"

namespace {

using TweenTest::ProbeTween;

// The cast tells the compiler which Create overload a null argument means. White puts each channel
// at 1, so a tween towards 0 in any channel is visible, and "_Color" is the property the tests
// read back.
Engine::Material* WhiteMaterial() {
    Engine::Material* material = Engine::Material::Create(static_cast<Engine::Shader*>(nullptr));
    material->SetColor("_Color", Engine::Color::White());
    return material;
}

// The colour list has one entry per vertex. It has to be set: a mesh without vertex colours makes
// MeshTweenTarget refuse the tween, as the missing-source cases show.
Engine::Mesh* ColouredTriangle() {
    Engine::Mesh* mesh = Engine::Mesh::Create("tri");
    mesh->SetVertices(std::vector<Engine::Vector3>{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    mesh->SetColors(std::vector<Engine::Color>(3, Engine::Color::White()));
    return mesh;
}

// One colour target kind: builds an object with its source, runs a tween on it and reads the
// colour the player would see.
struct ColourCase {
    // Also becomes part of the test's name through the generator at the instantiation, so it must
    // be unique and hold just letters, digits or underscores.
    const char* name;
    // Returns a reader of the visible colour; runs `tween` through the kind's entry point.
    std::function<std::function<Engine::Color()>(std::shared_ptr<Tween::BaseTween>)> run;
};

void PrintTo(const ColourCase& c, std::ostream* os) { *os << c.name; }

// The lambdas create nothing until a test calls `run`, so the engine objects are made while that
// test's fixture is alive. Each one starts the tween before it returns, and the reader it returns
// can be called after any number of frames.
const std::vector<ColourCase> COLOUR_CASES{
    {"Renderer",
     [](std::shared_ptr<Tween::BaseTween> tween) -> std::function<Engine::Color()> {
         auto* go = Engine::GameObject::Create("renderer");
         go->AddComponent<Engine::MeshFilter>()->SetSharedMesh(ColouredTriangle());
         auto* renderer = go->AddComponent<Engine::MeshRenderer>();
         renderer->SetSharedMaterial(WhiteMaterial());
         Tween::RendererTargetExtension::RunTween(renderer, std::move(tween));
         // Holds the shared material itself. If the tween wrote to a private copy instead, this
         // reader would stay white and the case would fail.
         Engine::Ref<Engine::Material> material(renderer->SharedMaterial());
         return [material] { return material->GetColor("_Color"); };
     }},
    {"SpriteRenderer",
     [](std::shared_ptr<Tween::BaseTween> tween) -> std::function<Engine::Color()> {
         // Needs no mesh or material: the colour is read from the sprite renderer's own colour.
         auto* sprite = Engine::GameObject::Create("sprite")->AddComponent<Engine::SpriteRenderer>();
         Tween::SpriteRendererTargetExtension::RunTween(sprite, std::move(tween));
         Engine::Ref<Engine::SpriteRenderer> ref(sprite);
         return [ref] { return ref->GetColor(); };
     }},
    {"MeshVertexColours",
     [](std::shared_ptr<Tween::BaseTween> tween) -> std::function<Engine::Color()> {
         auto* go = Engine::GameObject::Create("mesh");
         auto* filter = go->AddComponent<Engine::MeshFilter>();
         filter->SetSharedMesh(ColouredTriangle());
         // Started on the component directly, without an extension function. The filter and its
         // mesh must already be there, because the start reads the current colour from them.
         go->AddComponent<MeshTweenTarget>()->RunTween(std::move(tween));
         Engine::Ref<Engine::MeshFilter> ref(filter);
         // Every vertex must carry the same colour; a mismatch reads as a poisoned value.
         return [ref] {
             // Reads through Mesh(), the object's own mesh, since the tween leaves the shared one
             // alone. `front()` relies on the triangle's three colours; an empty list must not get
             // here.
             std::vector<Engine::Color> colours = ref->Mesh()->Colors();
             for (const Engine::Color& c : colours)
                 if (!(c == colours.front())) return Engine::Color(-1, -1, -1, -1);
             // Safe to return any one entry at this point, as the loop has found them all equal.
             // The -1 returned on a mismatch lies far outside the tolerance of the checks.
             return colours.front();
         };
     }},
    {"MeshMaterial",
     [](std::shared_ptr<Tween::BaseTween> tween) -> std::function<Engine::Color()> {
         auto* go = Engine::GameObject::Create("meshmat");
         go->AddComponent<Engine::MeshFilter>()->SetSharedMesh(ColouredTriangle());
         auto* renderer = go->AddComponent<Engine::MeshRenderer>();
         renderer->SetSharedMaterial(WhiteMaterial());
         go->AddComponent<MeshMatTweenTarget>()->RunTween(std::move(tween));
         Engine::Ref<Engine::MeshRenderer> ref(renderer);
         // Material() and not SharedMaterial(): this target tints the renderer's own instance, and
         // the shared material would still read white.
         return [ref] { return ref->Material()->GetColor("_Color"); };
     }},
};

// TweenFixture is already a test fixture, so the parameter comes from WithParamInterface.
// TestWithParam would bring in a second Test base.
class ColourTargetOverFramesTest : public TweenTest::TweenFixture, public ::testing::WithParamInterface<ColourCase> {};

// The first frame applies progress 0, which is why red still reads 1 after 0.1 s and not 0.9. Five
// more frames reach 0.5 s and the halfway colour. The last six go to 1.1 s, one frame past the
// duration, so a float sum slightly under 1 still finishes.
TEST_P(ColourTargetOverFramesTest, ColorTo_StartsAtTheSourceHalfwayAtHalfTimeAndEndsAtTheValue) {
    auto read = GetParam().run(std::make_shared<Tween::ColorTo>(Engine::Color(0, 0, 0, 0), 1.0f));
    Frame(0.1f);
    EXPECT_NEAR(read().r, 1.0f, 1e-4f);
    Frames(5, 0.1f);
    // The halfway value follows the summed frame times, so it gets a looser tolerance than the
    // start and the end.
    EXPECT_NEAR(read().g, 0.5f, 1e-3f);
    EXPECT_NEAR(read().a, 0.5f, 1e-3f);
    Frames(6, 0.1f);
    Engine::Color end = read();
    EXPECT_NEAR(end.r, 0.0f, 1e-4f);
    EXPECT_NEAR(end.b, 0.0f, 1e-4f);
    EXPECT_NEAR(end.a, 0.0f, 1e-4f);
}

TEST_P(ColourTargetOverFramesTest, OpacityTo_ChangesOpacityAndKeepsTheTint) {
    // With the first frame at progress 0, half a second takes six frames; eight leave two to
    // spare. Red is checked as well because a tween that wrote a whole colour could reach the
    // right opacity and still lose the tint.
    auto read = GetParam().run(std::make_shared<Tween::OpacityTo>(0.25f, 0.5f));
    Frames(8, 0.1f);
    Engine::Color end = read();
    EXPECT_NEAR(end.a, 0.25f, 1e-4f);
    EXPECT_NEAR(end.r, 1.0f, 1e-4f);
}

// Names each test after its case instead of its index, so a failure shows the target kind at once.
INSTANTIATE_TEST_SUITE_P(Kinds, ColourTargetOverFramesTest, ::testing::ValuesIn(COLOUR_CASES),
                         [](const ::testing::TestParamInfo<ColourCase>& info) { return std::string(info.param.name); });

class ColourSourceTargetsTest : public TweenTest::TweenFixture {
protected:
    // Assigns the mesh and material as shared assets, so two objects built from the same pointers
    // really do share them. The renderer is returned as the handle from which the game object and
    // its other components are reached.
    Engine::MeshRenderer* MeshObject(const std::string& name, Engine::Material* material, Engine::Mesh* mesh) {
        auto* go = Engine::GameObject::Create(name);
        go->AddComponent<Engine::MeshFilter>()->SetSharedMesh(mesh);
        auto* renderer = go->AddComponent<Engine::MeshRenderer>();
        renderer->SetSharedMaterial(material);
        return renderer;
    }
};

TEST_F(ColourSourceTargetsTest, RendererColour_ChangesEveryObjectSharingTheMaterial) {
    Engine::Material* shared = WhiteMaterial();
    Engine::MeshRenderer* a = MeshObject("a", shared, ColouredTriangle());
    Engine::MeshRenderer* b = MeshObject("b", shared, ColouredTriangle());
    // Runs on `a` alone, while the check reads through `b`. Green is the channel to watch: it
    // falls from 1 to 0, whereas red is 1 at both ends and would prove nothing. Four frames cover
    // 0.2 s plus one spare.
    Tween::RendererTargetExtension::RunTween(a, std::make_shared<Tween::ColorTo>(Engine::Color(1, 0, 0, 1), 0.2f));
    Frames(4, 0.1f);
    EXPECT_NEAR(b->SharedMaterial()->GetColor("_Color").g, 0.0f, 1e-4f);
}

TEST_F(ColourSourceTargetsTest, MeshAndMeshMaterialTargets_LeaveTheSharedAssetsAlone) {
    Engine::Material* shared = WhiteMaterial();
    Engine::Mesh* sharedMesh = ColouredTriangle();
    Engine::MeshRenderer* a = MeshObject("a", shared, sharedMesh);
    Engine::MeshRenderer* b = MeshObject("b", shared, sharedMesh);
    // The two objects share both assets but use different target kinds, one changing vertex
    // colours and the other the material. Both tweens take red from 1 to 0, so the same channel
    // serves for all four checks.
    a->GetGameObject()->AddComponent<MeshTweenTarget>()->RunTween(std::make_shared<Tween::ColorTo>(Engine::Color(0, 0, 1, 1), 0.2f));
    b->GetGameObject()->AddComponent<MeshMatTweenTarget>()->RunTween(std::make_shared<Tween::ColorTo>(Engine::Color(0, 1, 0, 1), 0.2f));
    Frames(4, 0.1f);
    EXPECT_NEAR(a->GetComponent<Engine::MeshFilter>()->Mesh()->Colors()[2].r, 0.0f, 1e-4f);
    EXPECT_NEAR(b->Material()->GetColor("_Color").r, 0.0f, 1e-4f);
    // The original pointers must still read white. A leak from either tween would recolour each
    // object using that asset, and the asset itself.
    EXPECT_NEAR(sharedMesh->Colors()[0].r, 1.0f, 1e-4f);
    EXPECT_NEAR(shared->GetColor("_Color").r, 1.0f, 1e-4f);
}

TEST_F(ColourSourceTargetsTest, BytesVertexColours_AreReadAndOverwritten) {
    Engine::Mesh* mesh = Engine::Mesh::Create("bytes");
    mesh->SetVertices(std::vector<Engine::Vector3>{{0, 0, 0}, {1, 0, 0}});
    // Colours stored as bytes, not floats. 255 has to come back as 1.0 from the target's getter,
    // which is read before anything is written.
    mesh->SetColors32(std::vector<Engine::Color32>(2, Engine::Color32(255, 0, 0, 255)));
    auto* go = Engine::GameObject::Create("bytes");
    auto* filter = go->AddComponent<Engine::MeshFilter>();
    filter->SetSharedMesh(mesh);
    auto* target = go->AddComponent<MeshTweenTarget>();
    EXPECT_NEAR(target->Color().r, 1.0f, 1e-4f);
    target->SetColor(Engine::Color(0, 1, 0, 1));
    // Read back as floats after the write. The size is asserted first because the next check
    // indexes the second vertex, which also shows that the write went past the first one.
    std::vector<Engine::Color> colours = filter->Mesh()->Colors();
    ASSERT_EQ(colours.size(), 2u);
    EXPECT_NEAR(colours[1].g, 1.0f, 1e-4f);
}

// A colour target whose source is missing refuses the tween at its start.
struct MissingSourceCase {
    const char* name;
    // Builds the incomplete object and starts a tween on it; the exception is expected to leave
    // this call.
    std::function<void()> run;
};
void PrintTo(const MissingSourceCase& c, std::ostream* os) { *os << c.name; }

class MissingColourSourceTest : public TweenTest::TweenFixture, public ::testing::WithParamInterface<MissingSourceCase> {};

// No frame is stepped, so the error has to come from RunTween itself. A start postponed to the
// next update would throw nothing here and fail the test.
TEST_P(MissingColourSourceTest, ColorToAtStart_ThrowsToTheCaller) {
    EXPECT_THROW(GetParam().run(), Engine::NullReferenceException);
}

// Builds a new tween on each call, so no state is carried from one case or target to another.
std::shared_ptr<Tween::BaseTween> Red() { return std::make_shared<Tween::ColorTo>(Engine::Color(1, 0, 0, 1), 1.0f); }

INSTANTIATE_TEST_SUITE_P(
    Kinds, MissingColourSourceTest,
    ::testing::Values(
        MissingSourceCase{"RendererWithoutMaterial",
                          [] {
                              auto* go = Engine::GameObject::Create("bare");
                              go->AddComponent<Engine::MeshFilter>();
                              // The renderer is added but never given a material, so there is no
                              // colour to start from.
                              Tween::RendererTargetExtension::RunTween(go->AddComponent<Engine::MeshRenderer>(), Red());
                          }},
        MissingSourceCase{"MeshWithoutFilter",
                          [] { Engine::GameObject::Create("bare")->AddComponent<MeshTweenTarget>()->RunTween(Red()); }},
        MissingSourceCase{"MeshWithoutVertexColours",
                          [] {
                              auto* go = Engine::GameObject::Create("bare");
                              // Here both the filter and the mesh exist, and just the vertex
                              // colours are absent. This is a different gap from the case above,
                              // where the filter itself is missing.
                              go->AddComponent<Engine::MeshFilter>()->SetSharedMesh(Engine::Mesh::Create("plain"));
                              go->AddComponent<MeshTweenTarget>()->RunTween(Red());
                          }},
        MissingSourceCase{"MeshMaterialWithoutRenderer",
                          [] { Engine::GameObject::Create("bare")->AddComponent<MeshMatTweenTarget>()->RunTween(Red()); }}),
    [](const ::testing::TestParamInfo<MissingSourceCase>& info) { return std::string(info.param.name); });

TEST_F(ColourSourceTargetsTest, TargetDestroyedMidTween_StopsItAtOnceAndLaterFramesGoOn) {
    Engine::MeshRenderer* renderer = MeshObject("doomed", WhiteMaterial(), ColouredTriangle());
    auto* target = renderer->GetGameObject()->AddComponent<MeshMatTweenTarget>();
    // The probe runs on the same target as a real colour tween. It counts stops and updates, while
    // the colour tween is the one that would touch the destroyed object's material if it kept
    // running.
    auto probe = std::make_shared<ProbeTween>(1.0f);
    target->RunTween(probe);
    target->RunTween(Red());
    Frames(3, 0.1f);
    Engine::Object::Destroy(renderer->GetGameObject());
    // The stop is checked after one frame, which gives the destruction time to take effect. It
    // must be exactly one stop, not one for each later frame.
    Frame(0.1f);
    EXPECT_EQ(probe->stops, 1);
    // Remembers the update count once the target is gone. Three further frames must run without an
    // error and without adding to it.
    const std::size_t shown = probe->updates.size();
    Frames(3, 0.1f);
    EXPECT_EQ(probe->updates.size(), shown);
}

TEST_F(ColourSourceTargetsTest, SceneComponentExtension_ReusesAnyTargetKindElseAddsAPlainOne) {
    auto* sprite = Engine::GameObject::Create("sprite")->AddComponent<Engine::SpriteRenderer>();
    // Created first through the sprite's own extension. The general extension must then return
    // this same target instead of putting a second one on the object.
    Tween::SpriteRendererTarget* existing = Tween::SpriteRendererTargetExtension::GetTweenTarget(sprite);
    EXPECT_EQ(Tween::SceneComponentTargetExtension::GetTweenTarget(sprite), existing);

    auto* plainObject = Engine::GameObject::Create("plain");
    // Stopping tweens on an object that has no target still creates one, as the count of 1 shows.
    // The lookup after it has to find that target and not add another.
    Tween::SceneComponentTargetExtension::StopAllTweens(plainObject->GetTransform());
    EXPECT_EQ(plainObject->GetComponents<Tween::TweenTarget>().size(), 1u);
    EXPECT_EQ(Tween::SceneComponentTargetExtension::GetTweenTarget(plainObject->GetTransform()),
              plainObject->GetComponent<Tween::TweenTarget>());
}

// Unlike the general component extension, these two do not take over each other's target. The
// transform's tween starts while the renderer's target is already on the object, and still it must
// survive when the renderer's tweens are stopped.
TEST_F(ColourSourceTargetsTest, RendererAndTransformExtensions_KeepSeparateTargets) {
    Engine::MeshRenderer* renderer = MeshObject("both", WhiteMaterial(), ColouredTriangle());
    auto viaRenderer = std::make_shared<ProbeTween>(1.0f);
    auto viaTransform = std::make_shared<ProbeTween>(1.0f);
    Tween::RendererTargetExtension::RunTween(renderer, viaRenderer);
    Tween::TransformTargetExtension::RunTween(renderer->GetTransform(), viaTransform);
    Tween::RendererTargetExtension::StopAllTweens(renderer);
    EXPECT_EQ(viaRenderer->stops, 1);
    EXPECT_EQ(viaTransform->stops, 0);
}

TEST_F(ColourSourceTargetsTest, SelectableExtension_TweensTheTargetGraphicsObject) {
    auto* control = Engine::GameObject::CreateUI("button")->AddComponent<Selectable>();
    // The graphic sits on an object of its own, apart from the control. This lets the last two
    // checks tell which of them received the target.
    auto* image = Engine::GameObject::CreateUI("face")->AddComponent<Engine::Image>();
    control->SetTargetGraphic(image);
    Tween::TweenTargetSelectableExtension::RunTween(control, std::make_shared<Tween::ColorTo>(Engine::Color(0, 0, 0, 1), 0.2f));
    Frames(4, 0.1f);
    EXPECT_NEAR(image->GetColor().r, 0.0f, 1e-4f);
    EXPECT_EQ(image->GetGameObject()->GetComponents<Tween::GraphicTarget>().size(), 1u);
    // A target on the control would mean that the extension had used the selectable's own object
    // instead of following its target graphic.
    EXPECT_EQ(control->GetGameObject()->GetComponents<Tween::GraphicTarget>().size(), 0u);
}

// Even a stop, which could pass for a harmless no-op, needs a graphic to act on. A control without
// one and a null control both give the same exception type, so callers must set the graphic first.
TEST_F(ColourSourceTargetsTest, SelectableWithoutTargetGraphic_Throws) {
    auto* control = Engine::GameObject::CreateUI("button")->AddComponent<Selectable>();
    EXPECT_THROW(Tween::TweenTargetSelectableExtension::StopAllTweens(control), Engine::NullReferenceException);
    EXPECT_THROW(Tween::TweenTargetSelectableExtension::StopAllTweens(nullptr), Engine::NullReferenceException);
}

} // namespace
