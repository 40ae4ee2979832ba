// The host builder: plugin registration errors, the order of configure, run and launch,
// a chain held back by a plugin that answers later, storages and join points reaching the
// registry and the bus, and validation results that log or stop the start.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/runtime/Harness.h"
#include "engine/testing/LogCapture.h"
#include "framework/aop/AopManager.h"
#include "framework/aop/JoinPointDefinition.h"
#include "framework/host/CairnFoundation.h"
#include "framework/host/CairnHostBuilder.h"
#include "framework/host/Validation.h"
#include "framework/profiles/AppProfile.h"
#include "framework/profiles/AppProfileCairnHostBuilderExtension.h"
#include "storage/storages/StoragesManager.h"

namespace {

using Calls = std::vector<std::string>;
using Cairn::ICairnHostBuilder;
using Cairn::IHostRunningContext;
using ContextPtr = std::shared_ptr<IHostRunningContext>;

// A plugin that notes its configure and run and, unless told otherwise, passes control on
// at once.
class RecordingPlugin : public Cairn::ICairnPlugin {
public:
    using OnRun = std::function<void(const ContextPtr&)>;

    // An empty onRun lets the plugin pass control on by itself. A given one takes over that duty
    // entirely: the chain stays at this plugin until the callback, or whoever kept the context,
    // calls RunNext.
    RecordingPlugin(std::string name, std::shared_ptr<Calls> calls, OnRun onRun = {})
        : _name(std::move(name)), _calls(std::move(calls)), _onRun(std::move(onRun)) {}

    std::string Name() const override { return _name; }
    void Configure() override { _calls->push_back("Configure " + _name); }
    void Run(const ContextPtr& context) override {
        // Noted before control moves on, because RunNext can run the following plugins and the
        // launch before it returns; a note made afterwards would land behind theirs.
        _calls->push_back("Run " + _name);
        if (_onRun) {
            _onRun(context);
        } else {
            context->RunNext();
        }
    }

private:
    std::string _name;
    // Shared with the fixture and the other plugins, so a single list shows the order of calls
    // across all of them.
    std::shared_ptr<Calls> _calls;
    OnRun _onRun;
};

// One validation message with a fixed result.
class Message final : public Cairn::IValidationMessage {
public:
    Message(Cairn::ValidationResult result, std::string text) : _result(result), _text(std::move(text)) {}
    // Inside this class the plain name ValidationResult means this method, so the enum has to be
    // written with its namespace.
    Cairn::ValidationResult ValidationResult() const override { return _result; }
    const std::string& Text() const override { return _text; }

private:
    Cairn::ValidationResult _result;
    std::string _text;
};

// A plugin that reports the given messages when validated.
class ValidatingPlugin final : public RecordingPlugin, public Cairn::IValidatable {
public:
    // Passes no onRun to the base, so once validation lets the start go on, this plugin hands
    // control straight to the next one.
    ValidatingPlugin(std::shared_ptr<Calls> calls, std::vector<std::pair<Cairn::ValidationResult, std::string>> messages)
        : RecordingPlugin("Validating", std::move(calls)), _messages(std::move(messages)) {}

    void Validate(Cairn::IValidationContext& context) override {
        // Messages go out in the given order and a fatal one does not end the loop, so the context
        // also receives those that follow it.
        for (const auto& [result, text] : _messages) context.AddMessage(std::make_shared<Message>(result, text));
    }

private:
    std::vector<std::pair<Cairn::ValidationResult, std::string>> _messages;
};

// A storage that answers every file as present and records what it was asked.
class FakeStorage final : public Cairn::IStorage {
public:
    explicit FakeStorage(std::string id) : _id(std::move(id)) {}
    const std::string& Id() const override { return _id; }
    bool Exists(const Cairn::IStorageFileDefinition& definition) override {
        // Ids are kept in the order asked, repeats included. As the answer is true for any file,
        // this list is what tells a test which storage the registry turned to.
        asked.push_back(definition.FileId());
        return true;
    }
    // Load, Save and Delete are plain stubs: they report null or false and leave no trace in the
    // list of asked files.
    std::shared_ptr<Cairn::ISerializableObject> Load(const Cairn::IStorageFileDefinition&) override { return nullptr; }
    bool Save(const Cairn::IStorageFileDefinition&, const Cairn::ISerializableObject&) override { return false; }
    bool Delete(const Cairn::IStorageFileDefinition&) override { return false; }

    std::vector<std::string> asked;

private:
    std::string _id;
};

// A file definition served by the storage of `storageId`.
class FakeDefinition final : public Cairn::IStorageFileDefinition {
public:
    FakeDefinition(std::string fileId, std::string storageId) : _fileId(std::move(fileId)), _storageId(std::move(storageId)) {}
    const std::string& FileId() const override { return _fileId; }
    const std::string& StorageId() const override { return _storageId; }

private:
    std::string _fileId;
    std::string _storageId;
};

// A plugin that declares one storage with one file and one join point.
class DeclaringPlugin final : public RecordingPlugin, public Cairn::IStorageDeclarator, public Cairn::IAopJoinPointsDeclarator {
public:
    // The storage stays shared with the test, which reads its list of asked files after the build.
    DeclaringPlugin(std::shared_ptr<Calls> calls, std::shared_ptr<FakeStorage> storage, Cairn::JoinPointDefinitionPtr locked)
        : RecordingPlugin("Declaring", std::move(calls)), _storage(std::move(storage)), _locked(std::move(locked)) {}

    std::optional<std::vector<Cairn::StoragePtr>> GetStorages() override { return std::vector<Cairn::StoragePtr>{_storage}; }
    std::optional<std::vector<Cairn::StorageFileDefinitionPtr>> GetStorageFileDefinitions() override {
        // The storage id is taken from the storage itself, so file and storage match whatever id
        // the test chose.
        return std::vector<Cairn::StorageFileDefinitionPtr>{std::make_shared<FakeDefinition>("declared_file", _storage->Id())};
    }
    // An absent list means there is nothing to declare; the builder has to cope with it next to
    // the filled list of locked join points below.
    std::optional<std::vector<Cairn::JoinPointDefinitionPtr>> GetAopJoinPoints() override { return std::nullopt; }
    std::optional<std::vector<Cairn::JoinPointDefinitionPtr>> GetAopLockedJoinPoints() override {
        return std::vector<Cairn::JoinPointDefinitionPtr>{_locked};
    }

private:
    std::shared_ptr<FakeStorage> _storage;
    Cairn::JoinPointDefinitionPtr _locked;
};

// Makes a join point whose handler does nothing but append the note. Two join points with the same
// id can therefore be told apart by their notes, which is how a test sees which of them the bus
// kept.
Cairn::JoinPointDefinitionPtr PlainJoinPoint(const std::string& id, std::shared_ptr<Calls> calls, const std::string& note) {
    // The list pointer and the note are captured by value, so the handler stays valid after this
    // function has returned.
    return std::make_shared<Cairn::JoinPointDefinition<>>(
        id, [calls, note](Cairn::IAopJoinPoint&, const Cairn::AdviceArgs&) { calls->push_back(note); });
}

// An aspect that only has to exist for the bus to deliver to it.
class QuietAspect final : public Cairn::IAopAspect, public Cairn::IAopJoinPoint {
public:
    std::string Id() const override { return "QuietAspect"; }
    void OnRegister() override {}
};

// A fresh engine, a bus of the test's own, an empty storage registry, and the foundation's
// lifecycle events noted in the same list as the plugins' calls.
class CairnHostBuilderTest : public ::testing::Test {
protected:
    CairnHostBuilderTest() {
        // The members are already constructed when this body runs, so the harness is up before the
        // storage registry and the foundation are touched.
        Cairn::StoragesManager::RegisterWithHost();
        Cairn::CairnFoundation& foundation = *Cairn::CairnFoundation::Instance();
        auto note = [this](Engine::Event<>& event, const char* name) {
            // The handler holds its own copy of the list pointer. The name is kept as a bare
            // pointer, which is enough for the string literals passed below but would dangle for a
            // temporary string.
            event += Engine::Event<>::DelegateType::Keyed(this, [calls = calls, name] { calls->push_back(name); });
        };
        // Subscribed before a test creates its builder, so no launch event can go by unnoted. A
        // further event noted here that fires during a start also has to be added to LAUNCH.
        note(foundation.Launch(), "Launch");
        note(foundation.EarlyResume(), "EarlyResume");
        note(foundation.Resume(), "Resume");
        note(foundation.SeanceStart(), "SeanceStart");
    }

    // Only creates the plugin, tied to this fixture's list; it takes part in a start once the test
    // passes it to AddPlugin.
    std::shared_ptr<RecordingPlugin> Plugin(const std::string& name, RecordingPlugin::OnRun onRun = {}) {
        return std::make_shared<RecordingPlugin>(name, calls, std::move(onRun));
    }

    // Declared first, so it is built before the bus and destroyed after it.
    Engine::Harness harness;
    // Tests empty this list with clear() and must not assign a new one: plugins and event handlers
    // hold copies of the pointer and would go on writing to the old list.
    std::shared_ptr<Calls> calls = std::make_shared<Calls>();
    Cairn::AopManager bus;
};

// What one complete start adds to the list, in the order the events must fire. Most expectations
// end with it, and its absence shows that the launch has not happened.
const Calls LAUNCH{"Launch", "EarlyResume", "Resume", "SeanceStart"};

// Takes the first list by value and extends that copy, so LAUNCH itself is never changed. For
// example, Then({"Run Ads"}, LAUNCH) gives five entries: "Run Ads" and then the four events.
Calls Then(Calls first, const Calls& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

} // namespace

// ---- a fresh builder --------------------------------------------------------------------

TEST_F(CairnHostBuilderTest, BuildAndRun_WithNothingAdded_LocksTheNineFoundationJoinPointsAndLaunches) {
    Cairn::CairnHostBuilder builder(bus);
    EXPECT_TRUE(Cairn::CairnFoundation::Instance()->NativeStarted()); // making it ran stage 1
    builder.BuildAndRun();

    EXPECT_EQ(*calls, LAUNCH); // all before BuildAndRun returned
    EXPECT_TRUE(bus.IsInitialized());
    // No join point was added by the test, so finding these ids locked shows that the build
    // registers them by itself.
    for (const char* id : {"IOnAppLaunchJP", "IOnAppPauseJP", "IOnAppResumeJP", "IOnAppQuitJP", "IOnSeanceStartJP",
                           "IOnSeancePauseJP", "IOnSeanceResumeJP", "IOnSeanceCompleteJP", "IOnDeviceGeoRefreshJP"}) {
        SCOPED_TRACE(id);
        EXPECT_TRUE(bus.IsLockedJoinPoint(id));
    }
    EXPECT_TRUE(Cairn::CairnFoundation::Instance()->Started());
}

// ---- plugins ----------------------------------------------------------------------------

TEST_F(CairnHostBuilderTest, AddPlugin_RefusesNullAndTheSameObjectTwice) {
    Cairn::CairnHostBuilder builder(bus);
    try {
        builder.AddPlugin(nullptr);
        // ADD_FAILURE records the fault without leaving the test, so the check for the repeated
        // plugin still runs.
        ADD_FAILURE() << "a null plugin was accepted";
    } catch (const std::invalid_argument& error) {
        EXPECT_NE(std::string(error.what()).find("'plugin'"), std::string::npos) << error.what();
    }

    auto ads = Plugin("Ads");
    builder.AddPlugin(ads);
    try {
        builder.AddPlugin(ads);
        ADD_FAILURE() << "the same plugin was accepted twice";
    } catch (const std::logic_error& error) {
        // std::invalid_argument is a std::logic_error too, so the exception type alone would not
        // separate this refusal from the one for null; the exact text does.
        EXPECT_STREQ(error.what(), "Plugin 'Ads' is already registered");
    }
}

TEST_F(CairnHostBuilderTest, TwoPluginObjectsWithOneName_BothRun) {
    Cairn::CairnHostBuilder builder(bus);
    // Registration compares objects and not names, so the second "Ads" is a plugin of its own with
    // its own configure and run.
    builder.AddPlugin(Plugin("Ads")).AddPlugin(Plugin("Ads"));
    builder.BuildAndRun();
    EXPECT_EQ(*calls, Then({"Configure Ads", "Configure Ads", "Run Ads", "Run Ads"}, LAUNCH));
}

TEST_F(CairnHostBuilderTest, BuildAndRun_ConfiguresEveryPluginThenRunsTheChainInOrderThenLaunches) {
    Cairn::CairnHostBuilder builder(bus);
    builder.AddPlugin(Plugin("A")).AddPlugin(Plugin("B")).AddPlugin(Plugin("C"));
    builder.BuildAndRun();
    // Every Configure comes before the first Run, so a plugin that is being run can count on the
    // others having been configured, including those later in the chain.
    EXPECT_EQ(*calls, Then({"Configure A", "Configure B", "Configure C", "Run A", "Run B", "Run C"}, LAUNCH));
}

TEST_F(CairnHostBuilderTest, APluginThatAnswersLater_HoldsTheLaunchBackUntilItDoes) {
    ContextPtr held;
    Cairn::CairnHostBuilder builder(bus);
    // Storing the context in place of calling RunNext parks the chain. The shared pointer keeps
    // the context alive after Run and BuildAndRun have returned.
    builder.AddPlugin(Plugin("Consent", [&held](const ContextPtr& context) { held = context; })).AddPlugin(Plugin("Ads"));
    builder.BuildAndRun();
    // BuildAndRun does not wait for the answer: it returns with "Ads" configured but not run, and
    // with no launch event noted.
    EXPECT_EQ(*calls, (Calls{"Configure Consent", "Configure Ads", "Run Consent"}));

    calls->clear();
    // Control picks up where it stopped. "Ads" runs and passes on by itself, and as it is the last
    // plugin, the launch follows within this same call.
    held->RunNext();
    EXPECT_EQ(*calls, Then({"Run Ads"}, LAUNCH));

    calls->clear();
    held->RunNext(); // after completion: nothing
    EXPECT_TRUE(calls->empty());
}

TEST_F(CairnHostBuilderTest, EveryRunNextBeforeCompletion_StartsTheNextPlugin) {
    Cairn::CairnHostBuilder builder(bus);
    // The first RunNext starts "Quiet", which returns without passing control on. The second
    // starts "Last", whose own RunNext finds no plugin left and so launches. The position in the
    // chain thus belongs to the run as a whole and not to the plugin that calls.
    builder.AddPlugin(Plugin("Twice", [](const ContextPtr& context) {
        context->RunNext();
        context->RunNext();
    }));
    builder.AddPlugin(Plugin("Quiet", [](const ContextPtr&) {}));
    builder.AddPlugin(Plugin("Last"));
    builder.BuildAndRun();
    EXPECT_EQ(*calls, Then({"Configure Twice", "Configure Quiet", "Configure Last", "Run Twice", "Run Quiet", "Run Last"},
                           LAUNCH));
}

TEST_F(CairnHostBuilderTest, Include_RunsTheActionOnlyWhenThePredicateHolds) {
    Cairn::CairnHostBuilder builder(bus);
    // An empty predicate does not count as true, so "NoPredicate" is left out. The final call
    // passes an empty action, which must be accepted and add nothing.
    builder.Include([this](ICairnHostBuilder& b) { b.AddPlugin(Plugin("Always")); })
        .Include([](ICairnHostBuilder&) { return false; }, [this](ICairnHostBuilder& b) { b.AddPlugin(Plugin("Never")); })
        .Include([](ICairnHostBuilder&) { return true; }, [this](ICairnHostBuilder& b) { b.AddPlugin(Plugin("Chosen")); })
        .Include({}, [this](ICairnHostBuilder& b) { b.AddPlugin(Plugin("NoPredicate")); })
        .Include(ICairnHostBuilder::Action());
    builder.BuildAndRun();
    EXPECT_EQ(*calls, Then({"Configure Always", "Configure Chosen", "Run Always", "Run Chosen"}, LAUNCH));
}

TEST_F(CairnHostBuilderTest, IncludeWithAppProfile_ComparesWithTheProfileInUse) {
    // Comes from a separate read of the profile. The comparison below still holds, because each
    // new profile carries the same bundle id of the build.
    const std::string bundleId = AppProfile::Instance()->BundleId;
    Cairn::CairnHostBuilder builder(bus);
    namespace Ext = Cairn::AppProfileCairnHostBuilderExtension;
    Ext::IncludeWithAppProfile(builder, [&](const AppProfile& p) { return p.BundleId == bundleId; },
                               [this](ICairnHostBuilder& b) { b.AddPlugin(Plugin("ThisApp")); });
    // The profile in use has no name, so the empty string matches it while "Steam" does not.
    Ext::IncludeWithAppProfileName(builder, "", [this](ICairnHostBuilder& b) { b.AddPlugin(Plugin("Unnamed")); });
    Ext::IncludeWithAppProfileName(builder, "Steam", [this](ICairnHostBuilder& b) { b.AddPlugin(Plugin("Steam")); });
    // The identifier is made afresh with every profile, so no fixed id ever matches.
    Ext::IncludeWithAppProfileId(builder, AppProfile::Instance()->Identifier(),
                                 [this](ICairnHostBuilder& b) { b.AddPlugin(Plugin("Stale")); });
    builder.BuildAndRun();
    EXPECT_EQ(*calls, Then({"Configure ThisApp", "Configure Unnamed", "Run ThisApp", "Run Unnamed"}, LAUNCH));
}

// ---- storages and join points -----------------------------------------------------------

TEST_F(CairnHostBuilderTest, DeclaredAndAddedStorages_ReachTheRegistryWithoutForce) {
    auto added = std::make_shared<FakeStorage>("Added_StorageId");
    auto declared = std::make_shared<FakeStorage>("Declared_StorageId");
    // This id already belongs to a registered storage, which makes the fake one a duplicate by id
    // though it is a different object.
    auto clash = std::make_shared<FakeStorage>("PlatformFileSystem_StorageId");
    Engine::LogCapture log;
    Cairn::CairnHostBuilder builder(bus);
    // Storages arrive by two routes, handed to the builder here and declared by a plugin below,
    // and both must end up in the one registry.
    builder.AddStorages({added, clash})
        .AddStorageFileDefinitions({std::make_shared<FakeDefinition>("added_file", "Added_StorageId"),
                                    std::make_shared<FakeDefinition>("clash_file", "PlatformFileSystem_StorageId")})
        .AddPlugin(std::make_shared<DeclaringPlugin>(calls, declared, PlainJoinPoint("IDeclaredJP", calls, "declared")));
    builder.BuildAndRun();

    Cairn::StoragesManager& registry = Cairn::StoragesManager::Instance();
    // A fake storage says yes to any file, so true only shows that a storage was reached; the
    // lists of asked files compared next show that it was the right one.
    EXPECT_TRUE(registry.FileExists("added_file"));
    EXPECT_TRUE(registry.FileExists("declared_file"));
    EXPECT_EQ(added->asked, (std::vector<std::string>{"added_file"}));
    EXPECT_EQ(declared->asked, (std::vector<std::string>{"declared_file"}));
    // The taken id kept the platform storage: the fake one was refused with an error.
    EXPECT_TRUE(log.Contains("PlatformFileSystem_StorageId"));
    // The return value is left aside because it is the platform storage's own answer; what counts
    // is that the refused storage is not asked.
    registry.FileExists("clash_file");
    EXPECT_TRUE(clash->asked.empty());
    EXPECT_TRUE(bus.IsLockedJoinPoint("IDeclaredJP"));
}

TEST_F(CairnHostBuilderTest, AddedJoinPointsAndAspects_AreOnTheBusAfterTheBuild) {
    Cairn::CairnHostBuilder builder(bus);
    // Both join points carry the id "ITestJP". The one added first is kept, so a single Advice
    // call below notes "first" and never "second".
    builder.AddAopJoinPoints({PlainJoinPoint("ITestJP", calls, "first"), PlainJoinPoint("ITestJP", calls, "second")})
        .AddAopLockedJoinPoints({PlainJoinPoint("ILockedJP", calls, "locked")})
        .AddAopAspects({std::make_shared<QuietAspect>()});
    builder.BuildAndRun();
    // Drops the notes of the launch, so the list compared below holds only what the two Advice
    // calls cause.
    calls->clear();

    bus.Advice("ITestJP", {});
    bus.Advice("ILockedJP", {});
    EXPECT_EQ(*calls, (Calls{"first", "locked"}));
    // Both kinds react to Advice alike; the lock is the difference that remains visible from
    // outside.
    EXPECT_FALSE(bus.IsLockedJoinPoint("ITestJP"));
    EXPECT_TRUE(bus.IsLockedJoinPoint("ILockedJP"));
}

// ---- validation -------------------------------------------------------------------------

TEST_F(CairnHostBuilderTest, ValidationBelowFatal_IsLoggedAndTheStartGoesOn) {
    // The capture has to exist before the build, since the messages are logged while BuildAndRun
    // is at work.
    Engine::LogCapture log;
    Cairn::CairnHostBuilder builder(bus);
    builder.AddPlugin(std::make_shared<ValidatingPlugin>(
        calls, std::vector<std::pair<Cairn::ValidationResult, std::string>>{{Cairn::ValidationResult::Warning, "no banner id"},
                                                                             {Cairn::ValidationResult::Error, "no app key"}}));
    builder.BuildAndRun();
    EXPECT_TRUE(log.Contains("no banner id"));
    EXPECT_TRUE(log.Contains("no app key"));
    // Neither a warning nor an error holds anything back: the plugin that reported them is still
    // configured and run, and the launch follows.
    EXPECT_EQ(*calls, Then({"Configure Validating", "Run Validating"}, LAUNCH));
}

TEST_F(CairnHostBuilderTest, FatalValidation_ThrowsAfterLoggingEveryMessageAndStartsNothing) {
    Engine::LogCapture log;
    Cairn::CairnHostBuilder builder(bus);
    // The fatal message stands first, so finding "late" in the log shows that logging runs through
    // the whole list before the exception is thrown.
    builder.AddPlugin(std::make_shared<ValidatingPlugin>(
        calls, std::vector<std::pair<Cairn::ValidationResult, std::string>>{{Cairn::ValidationResult::FatalError, "no sdk"},
                                                                             {Cairn::ValidationResult::Warning, "late"}}));
    EXPECT_THROW(builder.BuildAndRun(), Cairn::ValidationException);
    EXPECT_TRUE(log.Contains("no sdk"));
    EXPECT_TRUE(log.Contains("late"));
    // Not even Configure was noted, which puts validation ahead of the configure step; a plugin's
    // Validate therefore cannot rely on its Configure having run.
    EXPECT_TRUE(calls->empty());
    EXPECT_FALSE(Cairn::CairnFoundation::Instance()->Started());
    EXPECT_TRUE(bus.IsInitialized()); // what was done before the failure stays done
}
