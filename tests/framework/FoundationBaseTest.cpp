// The foundation's component plumbing: extension components hung under the foundation
// object, and the cached transform of the framework's component base.
#include <gtest/gtest.h>

#include "FoundationTestSupport.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Transform.h"
#include "engine/testing/LogCapture.h"
#include "framework/core/SceneComponentWrapper.h"

namespace {

using namespace FoundationTesting;
using Cairn::CairnFoundation;

// A bare framework component.
class Wrapped final : public Cairn::SceneComponentWrapper {};

class FoundationBaseParts : public FoundationFixture {};

TEST_F(FoundationBaseParts, ExtensionComponent_IsMadeOnceOnAChildOfTheFoundationObject) {
    // Without a foundation there is no object to hang the extension under, so the call throws.
    // This has to run before Instance() below, which makes one.
    EXPECT_THROW(Cairn::FoundationBase::GetExtensionComponentInstance<Wrapped>("Extension"),
                 Engine::NullReferenceException);

    CairnFoundation* foundation = CairnFoundation::Instance();
    Wrapped* extension = Cairn::FoundationBase::GetExtensionComponentInstance<Wrapped>("Extension");
    ASSERT_NE(extension, nullptr);
    EXPECT_EQ(extension->GetGameObject()->Name(), "Extension");
    EXPECT_EQ(extension->GetTransform()->Parent(), foundation->GetTransform());
    // The instance is kept by component type, not by name: asking for "Other" returns the
    // component already on "Extension". The name therefore matters only when the component is
    // made.
    EXPECT_EQ(Cairn::FoundationBase::GetExtensionComponentInstance<Wrapped>("Other"), extension);
}

TEST_F(FoundationBaseParts, Transform_IsTheObjectsOwnAndARectTransformIsNeverForcedOntoAPlainObject) {
    Engine::GameObject* plain = Engine::GameObject::Create("Plain");
    Wrapped* onPlain = plain->AddComponent<Wrapped>();
    EXPECT_EQ(onPlain->transform(), plain->GetTransform());
    EXPECT_FALSE(onPlain->HasRectTransform());
    Engine::LogCapture log;
    // On a plain object the getter returns null and logs one error. It adds no component, so the
    // count of transforms below stays at 1.
    EXPECT_EQ(onPlain->rectTransform(), nullptr);
    EXPECT_EQ(log.Count(Engine::LogType::Error), 1u);
    EXPECT_EQ(plain->GetComponents<Engine::Transform>().size(), 1u);

    Engine::GameObject* ui = Engine::GameObject::CreateUI("Ui");
    Wrapped* onUi = ui->AddComponent<Wrapped>();
    EXPECT_TRUE(onUi->HasRectTransform());
    // A UI object's one transform is itself the RectTransform, so the getter must return that same
    // pointer and not a second component.
    EXPECT_EQ(onUi->rectTransform(), dynamic_cast<Engine::RectTransform*>(ui->GetTransform()));
}

} // namespace
