// The singleton bases: managers made on demand under "AutoSingletons" and never re-created
// once the last one went, settings assets loaded or defaulted, the framework's component
// singletons (plain and from a template) and the folder-and-name settings singleton, with
// their log lines.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "common/helpers/SingletonSceneComponent.h"
#include "common/helpers/TypeNames.h"
#include "engine/resources/Resources.h"
#include "engine/resources/SettingsAsset.h"
#include "engine/runtime/Harness.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/LogCapture.h"
#include "framework/singletons/EnginePrefabSingleton.h"
#include "framework/singletons/EngineSingleton.h"
#include "framework/singletons/ScriptableObjectSingleton.h"
#include "framework/singletons/ScriptableSingleton.h"
#include "framework/singletons/Singleton.h"
#include "tests/support/ScopedDebugBuild.h"

namespace SingletonsTesting {

// Adds nothing to the base, so what the tests observe on it comes from the base alone. The
// type-name cases at the end also use it as a template argument.
class TestManager : public SingletonSceneComponent<TestManager> {};

// A manager with a wake-up step of its own that asks for its own Instance.
class SelfAskingManager : public SingletonSceneComponent<SelfAskingManager> {
public:
    // Stays null if Awake never runs, so the comparison with the instance also proves that the
    // step was reached.
    SelfAskingManager* seenInAwake = nullptr;

protected:
    void Awake() override {
        // The base step goes first so that this component is already known as the instance when it
        // asks for itself on the next line. The test expects the same object back, not null and
        // not a second manager.
        SingletonSceneComponent<SelfAskingManager>::Awake();
        seenInAwake = Instance();
    }
};

class TestSettingsAsset : public ScriptableSingleton<TestSettingsAsset> {
public:
    // The value a defaulted asset must show. 0.75 is the only source of that number in the
    // missing-asset test, which registers nothing.
    float speed = 0.75f;
};

// Records its Init calls, which lets the tests tell an instance made on demand (one call) from one
// found in the scene (none).
class TimeSource : public Cairn::Singletons::EngineSingleton<TimeSource> {
public:
    // The object handed to Init, expected to be the one this component sits on.
    Engine::GameObject* initRoot = nullptr;
    int inits = 0;
    void Init(Engine::GameObject* root) override {
        initRoot = root;
        ++inits;
    }
};

// The path has to match the template name registered in the prefab test. The missing-template test
// expects the same text inside both error messages.
struct OverlayPath : Cairn::Singletons::IPrefabPath {
    std::string GetPrefabPath() override { return "Prefabs/TestOverlay"; }
};

// The template-made counterpart of TimeSource. Its Init ignores the root object and just counts,
// because the tests reach that object through the component.
class Overlay : public Cairn::Singletons::EnginePrefabSingleton<Overlay, OverlayPath> {
public:
    int inits = 0;
    void Init(Engine::GameObject*) override { ++inits; }
};

// Folder and name are joined with a slash: "Settings" and "TestTuning" give "Settings/TestTuning",
// the path under which the tests register the asset.
struct TuningPath : Cairn::Singletons::IScriptableObjectPath {
    std::string GetFolder() override { return "Settings"; }
    std::string GetObjectName() override { return "TestTuning"; }
};

class Tuning : public Cairn::Singletons::ScriptableObjectSingleton<Tuning, TuningPath> {
public:
    // Has to stay at 1 however often Instance is asked for.
    int inits = 0;
    void Init() override { ++inits; }
};

} // namespace SingletonsTesting

namespace {

using namespace SingletonsTesting;

// The members are built in the order written and destroyed in reverse. The debug-build switch is
// therefore on before the harness starts and outlives it, and the log capture ends before the
// harness does.
class SingletonsTest : public ::testing::Test {
protected:
    // Counts through the transforms and compares whole names, so "TestManager" does not match an
    // object called "(singleton) TestManager". Gives 0 when nothing has that name, which is how
    // the tests show that nothing was created.
    int CountObjects(const std::string& name) {
        int count = 0;
        for (auto* transform : Engine::GameObject::FindObjectsOfType<Engine::Transform>(true))
            if (transform->GetGameObject()->Name() == name) ++count;
        return count;
    }

    // The registry's messages are development-build log lines; they are expected here in
    // every build configuration.
    TestSupport::ScopedDebugBuild debugBuild{true};
    // A new run for each test. The managers' registry starts fresh with it, so a manager type used
    // up in one test can be created again in the next.
    Engine::Harness harness;
    Engine::LogCapture log;
};

// --- managers ---

TEST_F(SingletonsTest, ManagerInstance_CreatesRootOnceAndOneObjectNamedAfterTheType) {
    TestManager* manager = TestManager::Instance();
    ASSERT_NE(manager, nullptr);
    Engine::GameObject* object = manager->GetGameObject();
    EXPECT_EQ(object->Name(), "TestManager");
    ASSERT_NE(object->GetTransform()->Parent(), nullptr);
    EXPECT_EQ(object->GetTransform()->Parent()->GetGameObject()->Name(), "AutoSingletons");
    EXPECT_EQ(object->GetScene().Handle(), harness.GetRuntime().PersistentSceneHandle());
    EXPECT_TRUE(log.Contains("Create singleton : TestManager"));

    // Emptied so that the zero entries expected below speak for the second request alone: finding
    // an existing manager logs nothing.
    log.Clear();
    EXPECT_EQ(TestManager::Instance(), manager);
    EXPECT_EQ(log.Entries().size(), 0u);

    // A second manager type must reuse the root made for the first one, so the count of
    // "AutoSingletons" stays at 1 with two managers alive.
    SelfAskingManager* other = SelfAskingManager::Instance();
    EXPECT_EQ(other->seenInAwake, other);
    EXPECT_EQ(CountObjects("AutoSingletons"), 1);
}

TEST_F(SingletonsTest, InstanceIfExist_NeverCreates) {
    EXPECT_EQ(TestManager::InstanceIfExist(), nullptr);
    EXPECT_EQ(CountObjects("TestManager"), 0);
    // The lookup must not leave the shared root behind either.
    EXPECT_EQ(CountObjects("AutoSingletons"), 0);
}

TEST_F(SingletonsTest, DuplicateManagers_FirstStaysRegisteredAndNoneIsRebuiltAfterTheLast) {
    // Adding the component by hand is enough to register it. Instance has not been called yet, so
    // the first manager takes the place without any automatic creation.
    TestManager* first = Engine::GameObject::Create("first")->AddComponent<TestManager>();
    TestManager* second = Engine::GameObject::Create("second")->AddComponent<TestManager>();
    EXPECT_TRUE(log.Contains("More than one awake of SingletonSceneComponent TestManager"));
    EXPECT_EQ(TestManager::Instance(), first);

    // Removing the duplicate must neither clear the registration of the first nor count as the
    // loss of the last manager.
    Engine::Object::Destroy(second->GetGameObject());
    // Destroy takes effect during the step, so the checks have to come after it.
    harness.Step();
    EXPECT_EQ(TestManager::Instance(), first);

    // Now the last one goes. From here Instance answers null instead of building a replacement,
    // and the object count confirms that none appeared.
    Engine::Object::Destroy(first->GetGameObject());
    harness.Step();
    EXPECT_EQ(TestManager::Instance(), nullptr);
    EXPECT_EQ(CountObjects("TestManager"), 0);

    // A manager placed later still registers; only the automatic creation stays off.
    TestManager* placed = Engine::GameObject::Create("placed")->AddComponent<TestManager>();
    EXPECT_EQ(TestManager::Instance(), placed);
}

TEST_F(SingletonsTest, ManagerAskedForAfterQuit_IsNoneAndNothingIsMade) {
    // A manager must exist before the quit, otherwise the null answers below would not show that
    // quitting took it away.
    ASSERT_NE(TestManager::Instance(), nullptr);
    harness.Quit();
    EXPECT_EQ(TestManager::Instance(), nullptr);
    EXPECT_EQ(TestManager::InstanceIfExist(), nullptr);
}

TEST_F(SingletonsTest, ExtraDestroyCall_IsReportedAndChangesNothing) {
    // Called with no manager ever awake, so there is nothing to take off the registry. The call
    // must be reported without setting the destroyed flag, because that flag would stop the
    // creation checked in the last line.
    InternalSingleton::EngineSingleton<TestManager>::InternalDestroy();
    EXPECT_TRUE(log.Contains("More than one destroy of SingletonSceneComponent TestManager"));
    EXPECT_FALSE(InternalSingleton::EngineSingleton<TestManager>::DestroySingletonCalled());
    EXPECT_NE(TestManager::Instance(), nullptr);
}

// A plain TEST, because it needs two harnesses one after the other and the fixture holds just one
// for the whole test.
TEST(SingletonRunsTest, EachRun_StartsWithAFreshRegistry) {
    Engine::LogCapture log;
    {
        // The inner block ends this run before the next harness is built.
        Engine::Harness first;
        TestManager* manager = TestManager::Instance();
        Engine::Object::Destroy(manager->GetGameObject());
        first.Step();
        // Proves that creation really is off in the first run. Without this the non-null answer in
        // the second run would say nothing about a reset.
        ASSERT_EQ(TestManager::Instance(), nullptr);
    }
    Engine::Harness next;
    EXPECT_NE(TestManager::Instance(), nullptr);
}

// --- settings assets ---

TEST_F(SingletonsTest, MissingSettingsAsset_GivesDefaultsWithWarning) {
    // Asked before the first Instance call: the question alone must not produce the default
    // object. After Instance has made it, the same question answers true.
    EXPECT_FALSE(TestSettingsAsset::DoesInstanceExist());
    TestSettingsAsset* settings = TestSettingsAsset::Instance();
    ASSERT_NE(settings, nullptr);
    EXPECT_FLOAT_EQ(settings->speed, 0.75f);
    EXPECT_TRUE(log.Contains("No instance of TestSettingsAsset found, using default values"));
    EXPECT_TRUE(TestSettingsAsset::DoesInstanceExist());

    // Cleared so that the warning from the first request cannot be mistaken for a second one. The
    // default object is kept and handed out again silently.
    log.Clear();
    EXPECT_EQ(TestSettingsAsset::Instance(), settings);
    EXPECT_FALSE(log.Contains("No instance of"));
}

TEST_F(SingletonsTest, SettingsAssetInResources_IsLoadedByItsShortNameAndKept) {
    auto* asset = Engine::ScriptableObject::CreateInstance<TestSettingsAsset>();
    asset->speed = 2.0f;
    Engine::Resources::Register(TestSettingsAsset::FileName(), asset);
    EXPECT_EQ(TestSettingsAsset::FileName(), "TestSettingsAsset");
    // The last call on the singleton while the path still resolves. What Instance returns further
    // down must have been taken hold of by now.
    EXPECT_TRUE(TestSettingsAsset::DoesInstanceExist());
    // Registering null empties the path, so a later answer cannot come from a new load.
    Engine::Resources::Register(TestSettingsAsset::FileName(), nullptr);
    // The asset is now reachable through the singleton and no longer through Resources. It has to
    // survive this sweep as an asset in use.
    Engine::Resources::UnloadUnusedAssets();
    EXPECT_EQ(TestSettingsAsset::Instance(), asset);
    EXPECT_FALSE(log.Contains("No instance of"));
}

// --- framework component singletons ---

TEST_F(SingletonsTest, EngineSingleton_MadeOnceOnAKeptObjectNamedWithTheFullTypeName) {
    TimeSource* source = TimeSource::Instance();
    ASSERT_NE(source, nullptr);
    // Built from the dotted full type name, unlike the managers above, which use the short name.
    const std::string name = "(singleton) SingletonsTesting.TimeSource";
    EXPECT_EQ(source->GetGameObject()->Name(), name);
    EXPECT_EQ(source->GetGameObject()->GetScene().Handle(), harness.GetRuntime().PersistentSceneHandle());
    // Init receives the object that was just created for the component.
    EXPECT_EQ(source->initRoot, source->GetGameObject());
    EXPECT_TRUE(log.Contains("An instance of SingletonsTesting.TimeSource is needed in the scene, so '" + name +
                             "' was created with DontDestroyOnLoad."));
    EXPECT_EQ(TimeSource::Instance(), source);
    // The second request returned the same object without running Init again.
    EXPECT_EQ(source->inits, 1);
}

TEST_F(SingletonsTest, EngineSingleton_UsesTheOneInTheSceneWithoutInit) {
    // Placed by hand under its own name. Instance must adopt it as it is, and Init stays uncalled
    // because it belongs to instances created on demand.
    TimeSource* placed = Engine::GameObject::Create("Clock")->AddComponent<TimeSource>();
    EXPECT_EQ(TimeSource::Instance(), placed);
    EXPECT_TRUE(log.Contains("Using instance already created: Clock"));
    EXPECT_EQ(placed->inits, 0);
}

TEST_F(SingletonsTest, EngineSingleton_ReportsDuplicatesAndAnswersTheFirst) {
    // Creation order matters here: the one made first is the expected answer, and the second only
    // causes the error message.
    TimeSource* first = Engine::GameObject::Create("a")->AddComponent<TimeSource>();
    Engine::GameObject::Create("b")->AddComponent<TimeSource>();
    EXPECT_EQ(TimeSource::Instance(), first);
    EXPECT_TRUE(log.Contains(
        "Something went really wrong  - there should never be more than 1 singleton! Reopenning the scene might fix it."));
}

TEST_F(SingletonsTest, EngineSingleton_AfterAnyDestroyIsNoneAndMakesNothing) {
    // Never requested through Instance, yet its destruction alone is enough to end the singleton
    // for this run.
    TimeSource* stray = Engine::GameObject::Create("stray")->AddComponent<TimeSource>();
    // Destroys the component and leaves its object standing. The prefab test below removes the
    // whole object instead.
    Engine::Object::Destroy(stray);
    harness.Step();
    // Limits the zero-entry check to the request below. This kind of singleton answers null
    // without a word, while the prefab kind logs a warning.
    log.Clear();
    EXPECT_EQ(TimeSource::Instance(), nullptr);
    EXPECT_EQ(CountObjects("(singleton) SingletonsTesting.TimeSource"), 0);
    EXPECT_EQ(log.Entries().size(), 0u);
}

TEST_F(SingletonsTest, EnginePrefabSingleton_MadeFromTheTemplateAndRenamed) {
    // The callback fills the root of each object made from the template, so the Overlay component
    // is already on it when the singleton looks for it.
    harness.RegisterTemplate("Prefabs/TestOverlay", [](Engine::GameObject& root) { root.AddComponent<Overlay>(); });
    Overlay* overlay = Overlay::Instance();
    ASSERT_NE(overlay, nullptr);
    // The prefix "(singleton_p)" replaces the template's own name and sets these objects apart
    // from the "(singleton)" ones.
    const std::string name = "(singleton_p) SingletonsTesting.Overlay";
    EXPECT_EQ(overlay->GetGameObject()->Name(), name);
    EXPECT_EQ(overlay->inits, 1);
    EXPECT_EQ(overlay->GetGameObject()->GetScene().Handle(), harness.GetRuntime().PersistentSceneHandle());
    EXPECT_TRUE(log.Contains("An _instance of SingletonsTesting.Overlay is needed in the scene, so '" + name +
                             "' was created with DontDestroyOnLoad."));
    EXPECT_EQ(Overlay::Instance(), overlay);
}

TEST_F(SingletonsTest, EnginePrefabSingleton_MissingTemplateLogsBothErrorsAndThrows) {
    // No template is registered in this test. Both messages must be logged before the exception
    // leaves, since they are looked up after it was caught.
    EXPECT_THROW(Overlay::Instance(), std::invalid_argument);
    EXPECT_TRUE(log.Contains("Error! Resource not found by path: 'Prefabs/TestOverlay'"));
    EXPECT_TRUE(log.Contains("Prefab with path: 'Prefabs/TestOverlay' does not exist!"));
}

TEST_F(SingletonsTest, EnginePrefabSingleton_AfterADestroyWarnsAndAnswersNone) {
    Overlay* stray = Engine::GameObject::Create("stray")->AddComponent<Overlay>();
    // Goes through the object, and the component dies with it when the step runs.
    Engine::Object::Destroy(stray->GetGameObject());
    harness.Step();
    EXPECT_EQ(Overlay::Instance(), nullptr);
    EXPECT_TRUE(log.Contains("Instance 'SingletonsTesting.Overlay' already destroyed on application quit. Won't create again - "
                             "returning null."));
}

// --- folder-and-name settings singleton ---

TEST_F(SingletonsTest, ScriptableObjectSingleton_LoadsFromFolderAndNameAndInitsOnce) {
    auto* asset = Engine::ScriptableObject::CreateInstance<Tuning>();
    Engine::Resources::Register("Settings/TestTuning", asset);
    EXPECT_EQ(Tuning::Instance(), asset);
    EXPECT_EQ(Tuning::Instance(), asset);
    // Two requests, one Init: the call belongs to the load, not to the lookup.
    EXPECT_EQ(asset->inits, 1);
    EXPECT_TRUE(log.Contains("An instance of SingletonsTesting.Tuning was loaded."));
    Engine::Resources::Register("Settings/TestTuning", nullptr);
}

TEST_F(SingletonsTest, ScriptableObjectSingleton_MissingAssetThrowsFileNotFound) {
    // Written with try and catch instead of EXPECT_THROW because the message matters too. An
    // exception of another type passes the handler and fails the test.
    try {
        Tuning::Instance();
        FAIL() << "expected the missing asset to throw";
    } catch (const Cairn::Helpers::FileNotFoundException& error) {
        EXPECT_STREQ(error.what(), "SingletonsTesting.Tuning not found at Settings/TestTuning");
    }
}

TEST_F(SingletonsTest, ScriptableObjectSingleton_DestroyedAssetEndsItForTheRun) {
    auto* asset = Engine::ScriptableObject::CreateInstance<Tuning>();
    Engine::Resources::Register("Settings/TestTuning", asset);
    // The singleton must hold the asset before it is destroyed, or the null below would have
    // nothing to do with the loss.
    ASSERT_EQ(Tuning::Instance(), asset);
    // The path is emptied first, so the asset cannot be found there again. An empty path by itself
    // throws, as the test above shows, so the null answer must come from the remembered
    // destruction.
    Engine::Resources::Register("Settings/TestTuning", nullptr);
    Engine::Resources::UnloadAsset(asset);
    EXPECT_EQ(Tuning::Instance(), nullptr);
    EXPECT_TRUE(log.Contains("Instance 'SingletonsTesting.Tuning' already destroyed on application quit."));
}

// --- type names ---

struct NameCase {
    // Expected full name, with dots between namespaces, inside template arguments as well.
    std::string full;
    // Expected short name. Only the outer namespaces are dropped, and template arguments keep
    // their "::".
    std::string shortName;
    std::string actualFull;
    std::string actualShort;
};

// For Singleton<TestManager> the full name turns every "::" into a dot. The short name removes
// "Cairn::Singletons::" in front but leaves "SingletonsTesting::TestManager" whole between the
// brackets. A cut at the last "::" of the string would leave "TestManager>". A built-in type such
// as int has nothing to drop, so both names are equal.
TEST(TypeNamesTest, FullNamesAreDottedAndShortNamesDropNamespacesOutsideTemplateArguments) {
    const NameCase cases[] = {
        {"SingletonsTesting.TimeSource", "TimeSource", Cairn::TypeNames::FullName<TimeSource>(),
         Cairn::TypeNames::ShortName<TimeSource>()},
        {"Cairn.Singletons.Singleton<SingletonsTesting.TestManager>", "Singleton<SingletonsTesting::TestManager>",
         Cairn::TypeNames::FullName<Cairn::Singletons::Singleton<TestManager>>(),
         Cairn::TypeNames::ShortName<Cairn::Singletons::Singleton<TestManager>>()},
        {"int", "int", Cairn::TypeNames::FullName<int>(), Cairn::TypeNames::ShortName<int>()},
    };
    for (const NameCase& c : cases) {
        EXPECT_EQ(c.actualFull, c.full);
        EXPECT_EQ(c.actualShort, c.shortName);
    }
}

} // namespace
