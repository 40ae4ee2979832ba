// The AppsFlyer wrapper's Java calls: the consent answer as given, rich events as a count and
// two parallel arrays (null without parameters, empty for empty ones), the one-value event,
// and the user id.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/java/JavaBridge.h"
#include "engine/runtime/Harness.h"
#include "engine/testing/FakeJavaClass.h"
#include "progress/attribution/QKAppsflyerManager.h"

namespace {

// The fake is installed under this name, so it has to be the class the wrapper calls; otherwise
// the log would stay empty.
constexpr const char* JAVA_CLASS = "com.trandle.QKAppsflyerManager.QKAppsflyerManager";

// The arguments as the call log shows them, joined by ", ".
std::string Described(const std::optional<std::vector<Engine::JavaValue>>& args) {
    // Keeps a missing call apart from a call without arguments, which gives an empty text.
    if (!args) return "(no call)";
    std::string text;
    for (const Engine::JavaValue& arg : *args) text += (text.empty() ? "" : ", ") + arg.Describe();
    return text;
}

class QKAppsflyerManagerTest : public ::testing::Test {
protected:
    // Resets the bridge so that the installed fake does not carry over into the next test.
    ~QKAppsflyerManagerTest() override { Engine::JavaBridge::Reset(); }

    Engine::Harness harness;
    std::shared_ptr<Engine::FakeJavaClass> java = Engine::FakeJavaClass::Install(JAVA_CLASS);
};

TEST_F(QKAppsflyerManagerTest, SetUserConsent_PassesTheAnswerAsGivenAndRecordsIt) {
    // The refusal comes first, which shows that a "no" also counts as a specified consent.
    for (const bool consent : {false, true}) {
        QKAppsflyerManager::SetUserConsent(consent);
        const auto args = java->LastArgs(QKAppsflyerManager::METHOD_SET_CONSENT);
        ASSERT_TRUE(args && args->size() == 1);
        EXPECT_EQ((*args)[0].Type(), Engine::JavaType::Bool);
        EXPECT_EQ((*args)[0].AsBool(), consent);
        EXPECT_TRUE(QKAppsflyerManager::IsConsentSpecified());
    }
}

TEST_F(QKAppsflyerManagerTest, Events_TravelAsCountKeysAndValuesInTheirOrder) {
    struct Case {
        const char* what;
        std::function<void()> send;
        std::string expected;
    };
    // The keys b, a, c are out of alphabetical order on purpose: a sorted container on the way
    // would change the text. The one-value event always sends a count of 1, and a missing value
    // travels as an empty string, not as null.
    const Case cases[] = {
        {"no parameters", [] { QKAppsflyerManager::LogRichEvent("level", std::nullopt); }, "\"level\", 0, null, null"},
        {"empty parameters", [] { QKAppsflyerManager::LogRichEvent("level", AttributionParameters{}); }, "\"level\", 0, [], []"},
        {"parameters in their order",
         [] { QKAppsflyerManager::LogRichEvent("level", AttributionParameters{{"b", "2"}, {"a", ""}, {"c", "3"}}); },
         "\"level\", 3, [\"b\", \"a\", \"c\"], [\"2\", \"\", \"3\"]"},
        {"one value", [] { QKAppsflyerManager::LogEvent("retention_3", std::string("x")); },
         "\"retention_3\", 1, [\"af_param_1\"], [\"x\"]"},
        {"no value", [] { QKAppsflyerManager::LogEvent("retention_3", std::nullopt); },
         "\"retention_3\", 1, [\"af_param_1\"], [\"\"]"},
    };
    for (const Case& c : cases) {
        // Without clearing, the count of 1 below would include the calls of earlier cases.
        java->ClearCalls();
        c.send();
        EXPECT_EQ(java->CallCount(QKAppsflyerManager::METHOD_LOG_RICH_EVENT), 1u) << c.what;
        EXPECT_EQ(Described(java->LastArgs(QKAppsflyerManager::METHOD_LOG_RICH_EVENT)), c.expected) << c.what;
    }
}

TEST_F(QKAppsflyerManagerTest, UserId_IsTheJavaSidesAnswer_EmptyForNull) {
    java->Answer(QKAppsflyerManager::METHOD_GET_USER_ID, "1700000000000-42");
    EXPECT_EQ(QKAppsflyerManager::QKAppsFlyerGetAppsFlyerUID(), "1700000000000-42");
    // A null answer from Java must come out as an empty string.
    java->Answer(QKAppsflyerManager::METHOD_GET_USER_ID, nullptr);
    EXPECT_EQ(QKAppsflyerManager::QKAppsFlyerGetAppsFlyerUID(), "");
    // The empty text means the call was made with no arguments; no call at all would read "(no
    // call)".
    EXPECT_EQ(Described(java->LastArgs(QKAppsflyerManager::METHOD_GET_USER_ID)), "");
}

} // namespace
