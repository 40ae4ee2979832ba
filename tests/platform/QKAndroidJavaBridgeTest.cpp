// The plugin set's bridge: class naming, static calls with every kind of argument and result,
// and callback proxies delivered at once, at the scheduler's next step or after a delay, across
// scene unloads, and never with arguments of the wrong kind.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "engine/java/AndroidJavaException.h"
#include "engine/java/JavaBridge.h"
#include "engine/runtime/Harness.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/testing/FakeJavaClass.h"
#include "engine/testing/LogCapture.h"
#include "engine/time/Time.h"
#include "platform/bridge/QKAndroidJavaCallback.h"
#include "platform/bridge/QKAndroidJavaSingletone.h"
#include "support/ScopedDebugBuild.h"

namespace {

using Engine::JavaValue;

// Each wrapper passes itself as the template argument, which gives it a base class of its own. The
// Java class name, derived or registered, is thereby kept per wrapper, and renaming one leaves the
// others alone.
class QKSampleWrapper : public QKAndroidJavaSingletone<QKSampleWrapper> {};
namespace nested {
class QKNestedWrapper : public QKAndroidJavaSingletone<QKNestedWrapper> {};
} // namespace nested
class QKRenamedWrapper : public QKAndroidJavaSingletone<QKRenamedWrapper> {};

class QKBridgeTest : public ::testing::Test {
protected:
    // Classes installed by one test must not be found by the next; the missing-class test in
    // particular relies on starting without QKSampleWrapper.
    ~QKBridgeTest() override { Engine::JavaBridge::Reset(); }

    // Calls the proxy's entry point the way the Java side does.
    static void JavaCalls(const QKAndroidJavaCallback::ProxyPtr& proxy, std::vector<JavaValue> args) {
        proxy->Invoke("OnCallback", std::move(args));
    }

    Engine::Harness harness;
    TestSupport::ScopedDebugBuild debug;
};

TEST_F(QKBridgeTest, ClassName_IsTheTypeNameInBothPlaces_UnlessRegisteredBeforeTheFirstUse) {
    auto sample = Engine::FakeJavaClass::Install("com.trandle.QKSampleWrapper.QKSampleWrapper");
    auto nestedJava = Engine::FakeJavaClass::Install("com.trandle.QKNestedWrapper.QKNestedWrapper");
    auto renamed = Engine::FakeJavaClass::Install("com.trandle.QKOther.QKOther");

    // The type name fills both the package part and the class part of the Java name. For the
    // nested wrapper the C++ namespace is dropped, so nested::QKNestedWrapper looks for the class
    // installed above without any "nested" in it.
    QKSampleWrapper::CallStatic("QKSampleWrapperPing");
    nested::QKNestedWrapper::CallStatic("QKNestedWrapperPing");
    // The name has to be registered before the first call, because that call settles it. The later
    // registration of QKIgnored changes nothing, so both pings land on QKOther and its count is 2.
    QKRenamedWrapper::RegisterClassName("QKOther");
    QKRenamedWrapper::CallStatic("QKOtherPing");
    QKRenamedWrapper::RegisterClassName("QKIgnored");
    QKRenamedWrapper::CallStatic("QKOtherPing");

    EXPECT_EQ(sample->CallCount("QKSampleWrapperPing"), 1u);
    EXPECT_EQ(nestedJava->CallCount("QKNestedWrapperPing"), 1u);
    EXPECT_EQ(renamed->CallCount("QKOtherPing"), 2u);
    EXPECT_EQ(QKRenamedWrapper::ClassName(), "QKOther");
}

TEST_F(QKBridgeTest, AMissingClass_FailsTheCallAndIsLookedUpAgainNextTime) {
    // No fake is installed yet, so the lookup fails. The failure must not be remembered: the same
    // call has to succeed once the class exists, without any reset in between.
    EXPECT_THROW(QKSampleWrapper::CallStatic("QKSampleWrapperPing"), Engine::AndroidJavaException);
    auto sample = Engine::FakeJavaClass::Install("com.trandle.QKSampleWrapper.QKSampleWrapper");
    QKSampleWrapper::CallStatic("QKSampleWrapperPing");
    EXPECT_EQ(sample->CallCount("QKSampleWrapperPing"), 1u);
}

TEST_F(QKBridgeTest, Arguments_TravelAsTheirJavaKinds_AndResultsAreRead) {
    auto sample = Engine::FakeJavaClass::Install("com.trandle.QKSampleWrapper.QKSampleWrapper");
    // This proxy is never called; it is here to be passed as an argument and to have its interface
    // name read.
    auto proxy = QKAndroidJavaCallback::ProxyCallback([] {}, -1.0f);
    // The C++ type of each value picks the Java kind: 7 becomes Int but 9LL Long, and 1.5f Float
    // but 2.5 Double. Dropping a suffix would change the kind and fail the comparison below.
    QKSampleWrapper::CallStatic("QKSampleWrapperAll",
                                {true, 7, 9LL, 1.5f, 2.5, "text", nullptr,
                                 std::vector<std::optional<std::string>>{"a", std::nullopt},
                                 std::vector<std::uint8_t>{1, 2}, proxy});
    const auto args = sample->LastArgs("QKSampleWrapperAll");
    ASSERT_TRUE(args);
    const std::vector<Engine::JavaType> kinds = {Engine::JavaType::Bool,   Engine::JavaType::Int,
                                                 Engine::JavaType::Long,   Engine::JavaType::Float,
                                                 Engine::JavaType::Double, Engine::JavaType::String,
                                                 Engine::JavaType::Null,   Engine::JavaType::StringArray,
                                                 Engine::JavaType::ByteArray, Engine::JavaType::Proxy};
    // The sizes must match before the loop, which indexes the received arguments by the length of
    // the expected list.
    ASSERT_EQ(args->size(), kinds.size());
    for (std::size_t i = 0; i < kinds.size(); ++i) EXPECT_EQ((*args)[i].Type(), kinds[i]) << i;
    EXPECT_EQ((*args)[7].AsNullableStringArray(), (std::vector<std::optional<std::string>>{"a", std::nullopt}));
    EXPECT_EQ((*args)[9].AsProxy()->InterfaceName(), "com.trandle.QKActivity.ITrandleCallback");

    sample->Answer("QKSampleWrapperBool", true);
    sample->Answer("QKSampleWrapperInt", 42);
    sample->Answer("QKSampleWrapperFloat", 0.25f);
    sample->Answer("QKSampleWrapperString", "answer");
    EXPECT_TRUE(QKSampleWrapper::CallStatic<bool>("QKSampleWrapperBool"));
    EXPECT_EQ(QKSampleWrapper::CallStatic<int>("QKSampleWrapperInt"), 42);
    EXPECT_FLOAT_EQ(QKSampleWrapper::CallStatic<float>("QKSampleWrapperFloat"), 0.25f);
    EXPECT_EQ(QKSampleWrapper::CallStatic<std::string>("QKSampleWrapperString"), "answer");
    EXPECT_EQ(QKSampleWrapper::CallStatic<std::optional<std::string>>("QKSampleWrapperString"), "answer");
    // No answer was scripted for this method, so the result is null and reads as an empty
    // optional. The optional form is what tells null apart from a text.
    EXPECT_EQ(QKSampleWrapper::CallStatic<std::optional<std::string>>("QKSampleWrapperNull"), std::nullopt);
    // A result of the wrong kind throws; the text "answer" is not turned into a number or a
    // default.
    EXPECT_THROW(QKSampleWrapper::CallStatic<int>("QKSampleWrapperString"), Engine::AndroidJavaException);
}

TEST_F(QKBridgeTest, Delivery_AtOnceForANegativeDelay_AtTheNextStepForZero_InUnscaledTimeOtherwise) {
    std::vector<std::string> ran;
    auto now = QKAndroidJavaCallback::ProxyCallback([&] { ran.push_back("now"); }, -1.0f);
    auto next = QKAndroidJavaCallback::ProxyCallback([&] { ran.push_back("next"); }, 0.0f);
    auto later = QKAndroidJavaCallback::ProxyCallback([&] { ran.push_back("later"); }, 0.05f);
    // Scaled time stands still: only unscaled time counts.
    Engine::Time::SetTimeScale(0.0f);

    JavaCalls(now, {});
    JavaCalls(next, {});
    JavaCalls(later, {});
    EXPECT_EQ(ran, (std::vector<std::string>{"now"}));
    // The steps add up to 0.02, 0.04 and 0.06 s of unscaled time. The zero delay runs in the first
    // step, while the 0.05 s delay is still waiting after the second and runs in the third.
    harness.Step(1, 0.02f);
    EXPECT_EQ(ran, (std::vector<std::string>{"now", "next"}));
    harness.Step(1, 0.02f);
    EXPECT_EQ(ran.size(), 2u);
    harness.Step(1, 0.02f);
    EXPECT_EQ(ran, (std::vector<std::string>{"now", "next", "later"}));
    // Another 0.1 s shows that one call from Java gives one delivery and that nothing repeats.
    harness.Step(5, 0.02f);
    EXPECT_EQ(ran.size(), 3u);
}

TEST_F(QKBridgeTest, DelayedDelivery_SurvivesTheUnloadOfTheSceneThatWasCurrent) {
    harness.RegisterScene("Level", [](Engine::Scene) {});
    Engine::Scene level = Engine::SceneManager::LoadScene("Level", Engine::LoadSceneMode::Additive);
    // Level is made the active scene before the proxy is created, because new objects normally go
    // into the active scene. Whatever carries the delay would then be unloaded along with it.
    Engine::SceneManager::SetActiveScene(level);
    int ran = 0;
    auto proxy = QKAndroidJavaCallback::ProxyCallback([&] { ++ran; }, 0.1f);
    JavaCalls(proxy, {});
    Engine::SceneManager::UnloadSceneAsync(level);
    // Ten steps of 0.02 s make 0.2 s, twice the delay, so the unload and the delivery both have
    // time to happen.
    harness.Step(10, 0.02f);
    EXPECT_EQ(ran, 1);
}

TEST_F(QKBridgeTest, DestroyingTheDummyOnPurpose_DropsWhatIsPending_AndANewProxyMakesANewOne) {
    int ran = 0;
    auto proxy = QKAndroidJavaCallback::ProxyCallback([&] { ++ran; }, 0.1f);
    // The object that carries delayed callbacks exists as soon as a proxy has been made, before
    // any call arrives. It is found by name, so renaming it would break this test.
    Engine::GameObject* dummy = Engine::GameObject::Find("AndroidCallbacksDummy");
    ASSERT_NE(dummy, nullptr);
    JavaCalls(proxy, {});
    Engine::Object::Destroy(dummy);
    harness.Step(10, 0.02f);
    EXPECT_EQ(ran, 0);

    // Adding 10 rather than 1 separates the two callbacks: if the dropped delivery came back to
    // life, the final value would be 11.
    auto again = QKAndroidJavaCallback::ProxyCallback([&] { ran += 10; }, 0.0f);
    EXPECT_NE(Engine::GameObject::Find("AndroidCallbacksDummy"), nullptr);
    JavaCalls(again, {});
    harness.Step(1);
    EXPECT_EQ(ran, 10);
}

TEST_F(QKBridgeTest, EntryPoints_DeliverTheirValuesInOrder_AndMismatchesAreDroppedWithALogLine) {
    std::vector<std::string> got;
    auto stringBool = QKAndroidJavaCallback::ProxyCallback(
        [&](const std::string& text, bool flag) { got.push_back(text + (flag ? "+" : "-")); }, -1.0f);
    auto intBool = QKAndroidJavaCallback::ProxyCallback(
        [&](int number, bool flag) { got.push_back(std::to_string(number) + (flag ? "+" : "-")); }, -1.0f);
    auto fourStrings = QKAndroidJavaCallback::ProxyCallback(
        [&](std::string a, std::string b, std::string c, int d) { got.push_back(a + b + c + std::to_string(d)); }, -1.0f);

    JavaCalls(stringBool, {"id", true});
    // A Java null for a string parameter is accepted and adds no text, so the entry is just "-".
    // It does not count as a mismatch.
    JavaCalls(stringBool, {nullptr, false});
    JavaCalls(intBool, {3, true});
    JavaCalls(fourStrings, {"a", "b", "c", 4});
    EXPECT_EQ(got, (std::vector<std::string>{"id+", "-", "3+", "abc4"}));

    Engine::LogCapture log;
    // These cover no arguments, too few, swapped order, a wrong kind and too many. A bool
    // parameter takes neither 1 nor 1.5, so numbers are not converted.
    const std::vector<std::vector<JavaValue>> mismatches = {
        {}, {"id"}, {true, "id"}, {"id", 1}, {"id", true, false}, {"id", 1.5f}};
    for (const auto& args : mismatches) JavaCalls(stringBool, args);
    harness.Step(1);
    // The step before this gives a delivery put off by mistake the chance to show; the four
    // entries from the valid calls must be all there is.
    EXPECT_EQ(got.size(), 4u);
    EXPECT_EQ(log.Count(Engine::LogType::Warning), mismatches.size());
    EXPECT_TRUE(log.Contains("QKAndroidCallback: dropped com.trandle.QKActivity.ITrandleCallback.OnCallback(\"id\", 1)"
                             " for a callback of kind (string, bool)"));
    // An unknown method name is treated differently from wrong arguments: it throws to the caller
    // instead of being dropped with a warning.
    EXPECT_THROW(stringBool->Invoke("OnOther", {}), Engine::AndroidJavaException);
}

TEST_F(QKBridgeTest, AProxyWithoutACallback_IgnoresEveryCall) {
    // The empty function still has a type that expects one bool. The call with a string would be a
    // mismatch for a real callback, yet here it must not even log a warning.
    auto proxy = QKAndroidJavaCallback::ProxyCallback(std::function<void(bool)>(), -1.0f);
    Engine::LogCapture log;
    JavaCalls(proxy, {true});
    JavaCalls(proxy, {"wrong"});
    EXPECT_EQ(log.Count(Engine::LogType::Warning), 0u);
}

} // namespace
