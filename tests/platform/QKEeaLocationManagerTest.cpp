// The EEA request: callers share one Java request and are answered in the order they asked,
// also when they ask again during the delivery; the privacy settings' values reach the Java
// side; and a request the Java side never answers is answered "in the EEA or unknown" at its
// deadline, after which its late answer counts for nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/java/AndroidJavaProxy.h"
#include "engine/java/JavaBridge.h"
#include "engine/resources/JsonFieldReader.h"
#include "engine/resources/Resources.h"
#include "engine/resources/ScriptableObject.h"
#include "engine/runtime/Harness.h"
#include "engine/testing/FakeJavaClass.h"
#include "engine/time/Time.h"
#include "platform/location/QKEeaLocationManager.h"
#include "platform/privacy/QKPrivacySettings.h"

namespace {

using Engine::JavaValue;

constexpr const char* JAVA_CLASS = "com.trandle.QKEeaLocationManager.QKEeaLocationManager";
constexpr const char* REQUEST = "QKEEALocationManagerRequestLocation";

class QKEeaLocationManagerTest : public ::testing::Test {
protected:
    QKEeaLocationManagerTest() { Engine::Time::SetTimeScale(0.0f); }
    ~QKEeaLocationManagerTest() override { Engine::JavaBridge::Reset(); }

    // The Java side answers request `index` (0 for the first) through its callback proxy.
    void JavaAnswers(std::size_t index, bool inEea) {
        const std::vector<Engine::FakeJavaCall> calls = java->CallsOf(REQUEST);
        ASSERT_LT(index, calls.size());
        ASSERT_EQ(calls[index].args.size(), 3u);
        calls[index].args[2].AsProxy()->Invoke("OnCallback", {inEea});
    }

    // A callback that writes "<name>=<answer>" into `answers`.
    QKEeaLocationManager::Callback Recorder(const std::string& name) {
        return [this, name](bool inEea) { answers.push_back(name + (inEea ? "=yes" : "=no")); };
    }

    Engine::Harness harness;
    std::shared_ptr<Engine::FakeJavaClass> java = Engine::FakeJavaClass::Install(JAVA_CLASS);
    std::vector<std::string> answers;
};

TEST_F(QKEeaLocationManagerTest, TwoRequestsBeforeTheAnswer_MakeOneJavaCall_AndBothGetItInOrder) {
    QKEeaLocationManager::RequestIsEeaLocation(Recorder("first"));
    QKEeaLocationManager::RequestIsEeaLocation(Recorder("second"));
    ASSERT_EQ(java->CallCount(REQUEST), 1u);
    // Without a settings asset: no publisher id and the default longest wait.
    const std::vector<JavaValue> args = *java->LastArgs(REQUEST);
    EXPECT_TRUE(args[0].IsNull());
    EXPECT_EQ(args[1].Type(), Engine::JavaType::Float);
    EXPECT_FLOAT_EQ(args[1].AsFloat(), 2.0f);
    EXPECT_EQ(args[2].AsProxy()->InterfaceName(), "com.trandle.QKActivity.ITrandleCallback");
    EXPECT_TRUE(answers.empty());
    EXPECT_FALSE(QKEeaLocationManager::IsRequestAvailable());

    JavaAnswers(0, false);
    EXPECT_EQ(answers, (std::vector<std::string>{"first=no", "second=no"}));
    EXPECT_TRUE(QKEeaLocationManager::IsRequestAvailable());

    QKEeaLocationManager::RequestIsEeaLocation(Recorder("third"));
    EXPECT_EQ(java->CallCount(REQUEST), 2u);
    JavaAnswers(1, true);
    EXPECT_EQ(answers.back(), "third=yes");
    EXPECT_EQ(answers.size(), 3u);
}

TEST_F(QKEeaLocationManagerTest, ACallerAskingAgainDuringTheDelivery_IsAnsweredInTheSamePass_WithoutANewJavaCall) {
    QKEeaLocationManager::RequestIsEeaLocation([this](bool inEea) {
        answers.push_back(inEea ? "first=yes" : "first=no");
        QKEeaLocationManager::RequestIsEeaLocation(Recorder("again"));
    });
    QKEeaLocationManager::RequestIsEeaLocation(nullptr);
    QKEeaLocationManager::RequestIsEeaLocation(Recorder("second"));

    JavaAnswers(0, true);
    EXPECT_EQ(answers, (std::vector<std::string>{"first=yes", "second=yes", "again=yes"}));
    EXPECT_EQ(java->CallCount(REQUEST), 1u);
    EXPECT_TRUE(QKEeaLocationManager::IsRequestAvailable());
    // Nothing is left waiting for the deadline.
    harness.Step(20, 0.25f);
    EXPECT_EQ(answers.size(), 3u);
}

TEST_F(QKEeaLocationManagerTest, AnUnansweredRequest_IsAnsweredInTheEeaAtItsDeadline_AndItsLateAnswerIsIgnored) {
    // The asset's longest wait of 0.5 s and the 1 s margin: the deadline is 1.5 s.
    auto* settings = Engine::ScriptableObject::CreateInstance<QKPrivacySettings>();
    ASSERT_TRUE(Engine::JsonFieldReader(R"({"publisherID": "pub-4242", "maxSecondsBeforeEeaLocationResponse": 0.5})",
                                        "test settings")
                    .ReadInto(*settings));
    Engine::Resources::Register(QKPrivacySettings::FileName(), settings);

    QKEeaLocationManager::RequestIsEeaLocation(Recorder("first"));
    const std::vector<JavaValue> args = *java->LastArgs(REQUEST);
    EXPECT_EQ(args[0].AsString(), "pub-4242");
    EXPECT_FLOAT_EQ(args[1].AsFloat(), 0.5f);

    harness.Step(5, 0.25f);
    QKEeaLocationManager::RequestIsEeaLocation(Recorder("late joiner"));
    EXPECT_TRUE(answers.empty());
    harness.Step(1, 0.25f);
    EXPECT_EQ(answers, (std::vector<std::string>{"first=yes", "late joiner=yes"}));
    EXPECT_TRUE(QKEeaLocationManager::IsRequestAvailable());

    // The Java side's late "not in the EEA" reaches nobody, not even a new request's callers.
    QKEeaLocationManager::RequestIsEeaLocation(Recorder("next"));
    ASSERT_EQ(java->CallCount(REQUEST), 2u);
    JavaAnswers(0, false);
    EXPECT_EQ(answers.size(), 2u);
    EXPECT_FALSE(QKEeaLocationManager::IsRequestAvailable());
    JavaAnswers(1, false);
    EXPECT_EQ(answers.back(), "next=no");
    harness.Step(10, 0.25f);
    EXPECT_EQ(answers.size(), 3u);
}

TEST_F(QKEeaLocationManagerTest, AFailingJavaCall_LeavesTheCallersToTheDeadline) {
    java->Fail(REQUEST, "java.lang.IllegalStateException: no consent library");
    QKEeaLocationManager::RequestIsEeaLocation(Recorder("first"));
    harness.Step(11, 0.25f);
    EXPECT_TRUE(answers.empty());
    harness.Step(1, 0.25f);
    EXPECT_EQ(answers, (std::vector<std::string>{"first=yes"}));
}

TEST_F(QKEeaLocationManagerTest, TheReads_AskTheJavaSideWithoutArguments) {
    java->Answer("QKEEALocationManagerIsLocationInEEAOrUknown", false);
    java->Answer("QKEEALocationManagerIsLocationReceived", true);
    EXPECT_FALSE(QKEeaLocationManager::IsLocationInEeaOrUnknown());
    EXPECT_TRUE(QKEeaLocationManager::IsLocationReceived());
    EXPECT_TRUE(java->LastArgs("QKEEALocationManagerIsLocationInEEAOrUknown")->empty());
    EXPECT_TRUE(java->LastArgs("QKEEALocationManagerIsLocationReceived")->empty());
}

} // namespace
