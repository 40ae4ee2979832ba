// The value-provider factory and its providers: which provider a kind finds on which
// target, lists of targets with holes, duplicate registration, world scale under scaled
// (and flat) parents, vertex colours, and targets destroyed under a provider.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "animation/simulators/CameraAudioValueProviders.h"
#include "animation/simulators/RendererValueProviders.h"
#include "animation/simulators/TransformValueProviders.h"
#include "animation/simulators/ValueProviderFactory.h"
#include "animation/simulators/ValueProviderMediators.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Harness.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/LogCapture.h"

namespace {

using namespace Cairn::ValueProviders;

// Asks the factory for providers by value kind and target, or builds providers directly, then
// writes through them and checks the engine component underneath. The harness member is declared
// before the factory reference, so the engine is up before the factory instance is fetched. The
// static helpers build meshes and materials in which each possible colour source can be told
// apart.
class ValueProvidersTest : public ::testing::Test {
protected:
    Engine::Harness harness;
    ValueProviderFactory& factory = ValueProviderFactory::Instance();

    static Engine::Material* ColourMaterial(const Engine::Color& color) {
        Engine::Material* material = Engine::Material::Create(static_cast<Engine::Shader*>(nullptr));
        material->SetColor("_Color", color);
        return material;
    }
    // The renderer gets a grey material in both variants, so a coloured mesh offers two sources
    // and the lookup has to choose. The three vertex colours are pure red, green and blue, which
    // lets a test tell from a value which vertex was read.
    static Engine::GameObject* MeshObject(bool withColours) {
        auto* go = Engine::GameObject::Create("mesh");
        Engine::Mesh* mesh = Engine::Mesh::Create("tri");
        mesh->SetVertices(std::vector<Engine::Vector3>{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
        if (withColours) mesh->SetColors(std::vector<Engine::Color>{{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}});
        go->AddComponent<Engine::MeshFilter>()->SetSharedMesh(mesh);
        go->AddComponent<Engine::MeshRenderer>()->SetSharedMaterial(ColourMaterial({0.5f, 0.5f, 0.5f, 1}));
        return go;
    }
};

TEST_F(ValueProvidersTest, MainColourPrefersVertexColoursThenMaterialThenSprite) {
    Engine::GameObject* coloured = MeshObject(true);
    Engine::GameObject* plain = MeshObject(false);
    auto* spriteObject = Engine::GameObject::Create("sprite");
    auto* sprite = spriteObject->AddComponent<Engine::SpriteRenderer>();
    auto* bareSpriteObject = Engine::GameObject::Create("bare sprite");
    // A sprite renderer has a material from the start, as the check on the other sprite shows, and
    // that material wins. Emptying the list leaves only the renderer's own colour to be found.
    bareSpriteObject->AddComponent<Engine::SpriteRenderer>()->SetSharedMaterials({});

    EXPECT_TRUE(std::dynamic_pointer_cast<MeshFilterColorProvider>(factory.GetProvider(ValueKind::Color_Main, coloured)));
    EXPECT_TRUE(std::dynamic_pointer_cast<MaterialColorProvider>(factory.GetProvider(ValueKind::Color_Main, plain)));
    ASSERT_TRUE(sprite->SharedMaterial());
    EXPECT_TRUE(std::dynamic_pointer_cast<MaterialColorProvider>(factory.GetProvider(ValueKind::Color_Main, spriteObject)));
    EXPECT_TRUE(std::dynamic_pointer_cast<SpriteRendererColorProvider>(factory.GetProvider(ValueKind::Color_Main, bareSpriteObject)));
    EXPECT_TRUE(std::dynamic_pointer_cast<MeshFilterAlphaProvider>(factory.GetProvider(ValueKind::Float_MainColorAlpha, coloured)));

    // Typed lookups refuse a provider of another value type.
    EXPECT_FALSE(factory.GetProvider<float>(ValueKind::Color_Main, coloured));
    // The same lookup with the matching type succeeds, so the refusal above is due to the value
    // type and not to a missing provider.
    EXPECT_TRUE(factory.GetProvider<Engine::Color>(ValueKind::Color_Main, coloured));
    // Kinds without a mediator, and no kind, find nothing.
    EXPECT_FALSE(factory.GetProvider(ValueKind::Vector2_LocalSize, coloured));
    EXPECT_FALSE(factory.GetProvider("", coloured));
}

TEST_F(ValueProvidersTest, ListTargetsGiveOneEntryEachWithNullsWhereNothingServes) {
    auto* a = Engine::GameObject::Create("a");
    auto* b = Engine::GameObject::Create("b");
    Engine::Material* material = ColourMaterial(Engine::Color::White());
    // The material has no transform and sits in the middle on purpose: its null entry must stay at
    // index 1, so that results still line up with the targets instead of closing up.
    const ValueTarget list = ValueTarget::List({a, material, b});
    const auto providers = factory.GetProviders<Engine::Vector3>(ValueKind::Vector3_TransformLocalPosition, list);
    ASSERT_EQ(providers.size(), 3u);
    EXPECT_TRUE(providers[0]);
    EXPECT_FALSE(providers[1]);
    EXPECT_TRUE(providers[2]);
    // A single target that nothing serves still gives one (null) entry.
    EXPECT_EQ(factory.GetProviders(ValueKind::Vector3_TransformLocalPosition, ValueTarget(material)).size(), 1u);
}

TEST_F(ValueProvidersTest, ProviderTargetIsAnsweredAsItselfWhateverTheKind) {
    float stored = 1.0f;
    auto own = std::make_shared<ProxyValueProvider<float>>([&] { return stored; }, [&](float v) { stored = v; });
    EXPECT_EQ(factory.GetProvider("anything", own), own);
    // The kind names a colour, yet the lookup succeeds, because the type check is made against the
    // provider itself, which holds a float.
    EXPECT_EQ(factory.GetProvider<float>(ValueKind::Color_Main, own), own);
    own->SetValueObj(std::any(3.0f));
    EXPECT_EQ(stored, 3.0f);
    // std::any keeps the exact type it was given, so the int 3 is not converted to float and the
    // write throws.
    EXPECT_THROW(own->SetValueObj(std::any(3)), std::invalid_argument);
}

TEST_F(ValueProvidersTest, DuplicateRegistrationIsRefusedUnlessForced) {
    Engine::LogCapture log;
    auto mediator = std::make_shared<Vector3_TransformLocalPosition_ProviderMediator>();
    EXPECT_TRUE(factory.RegisterValueProviderMediator(ValueKind::Vector2_LocalSize, mediator, false));
    // Even the very mediator that is already registered counts as a duplicate; only the force flag
    // in the third call gets past it.
    EXPECT_FALSE(factory.RegisterValueProviderMediator(ValueKind::Vector2_LocalSize, mediator, false));
    EXPECT_TRUE(log.Contains("Error! ValueProviderFactory.RegisterValueKindMediator() - mediator dublicate for valueKind = 'Vector2_LocalSize'"));
    EXPECT_TRUE(factory.RegisterValueProviderMediator(ValueKind::Vector2_LocalSize, mediator, true));
    // Color_Main is already taken, which makes the whole call return false, but the refusal does
    // not end the loop over the entries or undo any of them.
    EXPECT_FALSE(factory.RegisterValueProviderMediators({{ValueKind::Color_Main, mediator}, {"NewKind", mediator}}, false));
    // Both entries were tried: the new kind is in.
    EXPECT_TRUE(factory.GetProvider("NewKind", Engine::GameObject::Create("x")));
}

TEST_F(ValueProvidersTest, GlobalScaleWritesUnderScaledAndFlatParents) {
    auto* parent = Engine::GameObject::Create("parent");
    auto* child = Engine::GameObject::Create("child");
    child->GetTransform()->SetParent(parent->GetTransform(), false);
    parent->GetTransform()->SetLocalScale({2, 1, 4});
    TransformGlobalScaleProvider provider(child);
    // The provider divides the wanted world scale by the parent's, axis by axis: 2/2 = 1, 2/1 = 2
    // and 2/4 = 0.5.
    provider.SetValue({2, 2, 2});
    const Engine::Vector3 local = child->GetTransform()->LocalScale();
    EXPECT_FLOAT_EQ(local.x, 1.0f);
    EXPECT_FLOAT_EQ(local.y, 2.0f);
    EXPECT_FLOAT_EQ(local.z, 0.5f);

    // A flat parent axis cannot be reached: that axis keeps its local scale, no division by 0.
    child->GetTransform()->SetLocalScale({3, 3, 3});
    // With y flat, x becomes 4/2 = 2 and z becomes 4/1 = 4. The local scale was set to 3 just
    // before, so a y of 3 can only mean that the axis was left alone.
    parent->GetTransform()->SetLocalScale({2, 0, 1});
    provider.SetValue({4, 4, 4});
    const Engine::Vector3 after = child->GetTransform()->LocalScale();
    EXPECT_FLOAT_EQ(after.x, 2.0f);
    EXPECT_FLOAT_EQ(after.y, 3.0f);
    EXPECT_FLOAT_EQ(after.z, 4.0f);
}

TEST_F(ValueProvidersTest, MeshColourWritesEveryVertexAndAlphaOnlyItsOwn) {
    Engine::GameObject* go = MeshObject(true);
    // Index 1 is the green vertex, hence the g of 1 below. Valid indices for this mesh are 0 to 2,
    // so 3 yields null, and a mesh without colours yields null even for index 0.
    auto colour = MeshFilterColorProvider::Instantiate(go, 1);
    ASSERT_TRUE(colour);
    EXPECT_EQ(colour->Value().g, 1.0f);
    EXPECT_FALSE(MeshFilterColorProvider::Instantiate(go, 3));
    EXPECT_FALSE(MeshFilterColorProvider::Instantiate(MeshObject(false), 0));

    auto alpha = MeshFilterAlphaProvider::Instantiate(go, 2);
    alpha->SetValue(0.25f);
    const auto& colours = go->GetComponent<Engine::MeshFilter>()->Mesh()->Colors();
    // Vertex 2 takes the new alpha while vertex 0 keeps its 1, so the alpha write stays on the
    // index the provider was made for.
    EXPECT_EQ(colours[2].a, 0.25f);
    EXPECT_EQ(colours[0].a, 1.0f);
    // This provider reads vertex 1 but writes all of them. The blue parts were 0, 0 and 1 before,
    // so finding 0.3 in each shows that the write reached the whole mesh.
    colour->SetValue({0.1f, 0.2f, 0.3f, 0.4f});
    for (const Engine::Color& c : go->GetComponent<Engine::MeshFilter>()->Mesh()->Colors()) EXPECT_EQ(c.b, 0.3f);
}

TEST_F(ValueProvidersTest, DestroyedTargetsReadZeroAndIgnoreWrites) {
    auto* go = Engine::GameObject::Create("gone");
    auto* camera = go->AddComponent<Engine::Camera>();
    camera->SetOrthographic(true);
    camera->SetOrthographicSize(3.0f);
    TransformLocalPositionProvider position(go);
    TransformLocalRotationProvider rotation(go);
    CameraOrthographicSizeProvider size(go);
    // Read once while the camera lives, so that the 0 after destruction is known to replace a real
    // 3.
    EXPECT_EQ(size.Value(), 3.0f);
    Engine::Object::Destroy(go);
    // Destroy is carried out by the engine's frame, so the step is needed before the providers see
    // their targets as gone.
    harness.Step();
    EXPECT_EQ(position.Value(), Engine::Vector3());
    // The fallback for a rotation is the identity, a valid rotation, and not a quaternion of four
    // zeros.
    EXPECT_EQ(rotation.Value(), Engine::Quaternion::Identity());
    EXPECT_EQ(size.Value(), 0.0f);
    // There is nothing left to read back; the test is that both writes return without throwing or
    // touching the destroyed components.
    position.SetValue({1, 2, 3});
    size.SetValue(5.0f);
}

TEST_F(ValueProvidersTest, CameraRectProvidersKeepTheOtherHalf) {
    auto* camera = Engine::GameObject::Create("camera")->AddComponent<Engine::Camera>();
    camera->SetRect(Engine::Rect(0.1f, 0.2f, 0.5f, 0.6f));
    CameraRectPositionProvider(camera).SetValue({0.3f, 0.4f});
    // The size is written second, so the 0.3 and 0.4 read below must have survived this write.
    CameraRectSizeProvider(camera).SetValue({0.7f, 0.8f});
    const Engine::Rect rect = camera->Rect();
    EXPECT_FLOAT_EQ(rect.x, 0.3f);
    EXPECT_FLOAT_EQ(rect.y, 0.4f);
    EXPECT_FLOAT_EQ(rect.width, 0.7f);
    EXPECT_FLOAT_EQ(rect.height, 0.8f);
    // A live camera in perspective mode also reads 0, so a 0 from this provider does not by itself
    // mean that the camera is gone.
    camera->SetOrthographic(false);
    EXPECT_EQ(CameraOrthographicSizeProvider(camera).Value(), 0.0f);
}

} // namespace
