// The development log facade: silent in a release build whatever it is given, and a plain
// pass-through to the engine's log levels in a development build.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

#include "common/helpers/CustomDebug.h"
#include "engine/runtime/Harness.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/LogCapture.h"

namespace {

// Restores the build switch every test flips.
class CustomDebugTest : public ::testing::Test {
protected:
    // The build switch is shared by the whole process, and this runs even when a test stops at a
    // failed assertion, so later tests do not inherit the flipped value.
    void TearDown() override { Engine::Debug::SetDebugBuild(_wasDebug); }

private:
    // Read while the fixture is being built, which is before the test body can change the switch.
    bool _wasDebug = Engine::Debug::IsDebugBuild();
};

struct Call {
    const char* name;
    std::function<void()> call;
    // The level and text expected in a development build; the release test uses only the call.
    Engine::LogType level;
    const char* text;
};

// Typed as text so that the calls are made with a null string and not with a bare nullptr, which
// has a type of its own.
const char* const kNullText = nullptr;

// The calls are wrapped in functions so that nothing is logged while the list is built. Each test
// first sets the build switch and then runs them.
std::vector<Call> AllCalls() {
    return {
        {"Log", [] { CustomDebug::Log("hello"); }, Engine::LogType::Log, "hello"},
        {"Log number", [] { CustomDebug::Log(2.5f); }, Engine::LogType::Log, "2.5"},
        {"Log null", [] { CustomDebug::Log(kNullText); }, Engine::LogType::Log, "Null"},
        {"LogWarning", [] { CustomDebug::LogWarning(std::string("careful")); }, Engine::LogType::Warning, "careful"},
        {"LogError", [] { CustomDebug::LogError("broken"); }, Engine::LogType::Error, "broken"},
        {"LogError exception", [] { CustomDebug::LogError(std::runtime_error("thrown")); }, Engine::LogType::Error, "thrown"},
        {"LogFormat", [] { CustomDebug::LogFormat("{0} of {1}", 3, "five"); }, Engine::LogType::Log, "3 of five"},
        {"LogWarningFormat", [] { CustomDebug::LogWarningFormat("{0:0.00}", 1.5); }, Engine::LogType::Warning, "1.50"},
        {"LogErrorFormat", [] { CustomDebug::LogErrorFormat("E{0}", 7); }, Engine::LogType::Error, "E7"},
    };
}

TEST_F(CustomDebugTest, ReleaseBuild_EveryOperationIsSilent) {
    Engine::Debug::SetDebugBuild(false);
    EXPECT_FALSE(CustomDebug::Enable());
    Engine::LogCapture log;
    for (const Call& c : AllCalls()) c.call();
    // Even what would fail in a development build: a null format and a malformed one.
    CustomDebug::LogFormat(kNullText, 1);
    // An unclosed placeholder goes unnoticed here because a release build drops the message
    // without reporting on its format.
    CustomDebug::LogErrorFormat("{0", 1);
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(CustomDebugTest, DevelopmentBuild_EachOperationReachesItsLevel) {
    Engine::Debug::SetDebugBuild(true);
    EXPECT_TRUE(CustomDebug::Enable());
    for (const Call& c : AllCalls()) {
        // A new capture for each call makes the count below belong to that call alone.
        Engine::LogCapture log;
        c.call();
        auto entries = log.Entries();
        // This must stop the test on failure, because the next lines read the first entry.
        ASSERT_EQ(entries.size(), 1u) << c.name;
        EXPECT_EQ(entries[0].type, c.level) << c.name;
        EXPECT_EQ(entries[0].message, c.text) << c.name;
    }
}

TEST_F(CustomDebugTest, DevelopmentBuild_ContextReachesTheLogWithTheSameLevel) {
    Engine::Debug::SetDebugBuild(true);
    Engine::Harness harness;
    auto* object = Engine::GameObject::Create("owner");
    const Engine::Object* seen = nullptr;
    Engine::LogType seenType = Engine::LogType::Log;
    // The sink refers to local variables, so the previous one has to be put back before this test
    // returns. That is done ahead of the checks.
    Engine::LogSink previous = Engine::Debug::SetSink([&](Engine::LogType type, const std::string&, const Engine::Object* context) {
        seen = context;
        seenType = type;
    });
    CustomDebug::LogWarning("tied", object);
    Engine::Debug::SetSink(previous);
    EXPECT_EQ(seen, object);
    EXPECT_EQ(seenType, Engine::LogType::Warning);
}

// The same call is silent in a release build, so a null format can go unnoticed until a
// development build runs it.
TEST_F(CustomDebugTest, DevelopmentBuild_NullFormatIsRefused) {
    Engine::Debug::SetDebugBuild(true);
    EXPECT_THROW(CustomDebug::LogFormat(kNullText, 1), std::invalid_argument);
}

TEST(CustomDebugSymbolTest, DefineDebug_NamesTheDevelopmentBuildSymbol) { EXPECT_EQ(CustomDebug::DEFINE_DEBUG, "DEBUG_TARGET"); }

} // namespace
