// The bridge the game's Android paths talk through, run against fake Java classes: boxed
// arguments and results, the Java errors callers catch, proxies called back from Java
// threads, and secrets kept out of the call log and error texts.
#include "engine/java/JavaBridge.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/java/AndroidJavaClass.h"
#include "engine/java/AndroidJavaException.h"
#include "engine/java/AndroidJavaObject.h"
#include "engine/java/AndroidJavaProxy.h"
#include "engine/runtime/Harness.h"
#include "engine/testing/FakeJavaClass.h"
#include "engine/testing/LogCapture.h"

namespace {

using namespace Engine;

// Runs the C++ side of the Java bridge against fakes. A test installs a FakeJavaClass under a
// class name, gives it answers or failures, and calls it through AndroidJavaClass or
// AndroidJavaObject; the fake records the arguments for the test to inspect. Calls in the other
// direction go through AndroidJavaProxy, and those made off the main thread wait for
// Harness::Step. The class has to be installed before a wrapper for it is built, because building
// the wrapper already looks the name up. Registered classes and the call log are shared through
// JavaBridge's static calls, so the fixture resets them.
constexpr const char* kFoundation = "org.cairn.foundation.Foundation";
constexpr const char* kHandlerInterface = "org.cairn.foundation.EngineMessageHandler";

class JavaBridgeTest : public ::testing::Test {
protected:
    // Resetting on both sides keeps classes registered elsewhere out of a test and this test's
    // classes out of what runs next; JavaBridge_NothingIsAvailableOnTheDesktop depends on an empty
    // registry.
    void SetUp() override { JavaBridge::Reset(); }
    void TearDown() override { JavaBridge::Reset(); }
};

// Expects `call` to throw AndroidJavaException and returns its message.
template <class F>
std::string JavaError(F&& call) {
    // Only the bridge's own exception type is caught; anything else leaves this function and
    // GoogleTest reports the test as failed.
    try {
        call();
    } catch (const AndroidJavaException& error) {
        return error.what();
    }
    // ADD_FAILURE rather than FAIL, since FAIL returns without a value and cannot be used in a
    // function that returns a string.
    ADD_FAILURE() << "no AndroidJavaException";
    return {};
}

// ---------------------------------------------------------------------------
// Classes and calls
// ---------------------------------------------------------------------------

TEST_F(JavaBridgeTest, JavaBridge_NothingIsAvailableOnTheDesktop) {
    EXPECT_FALSE(JavaBridge::IsAvailable());
    EXPECT_EQ(JavaError([] { AndroidJavaClass cls(kFoundation); }),
              "java.lang.ClassNotFoundException: org.cairn.foundation.Foundation");
}

TEST_F(JavaBridgeTest, JavaBridge_RegisteredClassMakesTheBridgeAvailableUntilUnregistered) {
    FakeJavaClass::Install(kFoundation);
    EXPECT_TRUE(JavaBridge::IsAvailable());
    EXPECT_TRUE(JavaBridge::UnregisterClass(kFoundation));
    EXPECT_FALSE(JavaBridge::UnregisterClass(kFoundation));
    EXPECT_FALSE(JavaBridge::IsAvailable());
}

TEST_F(JavaBridgeTest, JavaBridge_ArgumentsTravelAsTheirJavaKinds) {
    auto fake = FakeJavaClass::Install(kFoundation);
    auto proxy = std::make_shared<AndroidJavaProxy>(kHandlerInterface);
    AndroidJavaClass cls(kFoundation);

    // The literal "text" could convert to bool in C++, and 1 << 40 does not fit in 32 bits, so the
    // checks below would show a wrong overload or a cut-off value.
    cls.CallStatic("everything", true, 7, std::int64_t{1} << 40, 1.5f, 2.25, "text", std::string("more"), nullptr,
                   std::vector<std::string>{"a", "b"}, std::vector<std::uint8_t>{1, 2, 3}, proxy);

    auto args = fake->LastArgs("everything");
    ASSERT_TRUE(args);
    const std::vector<JavaType> kinds{JavaType::Bool,   JavaType::Int,    JavaType::Long,        JavaType::Float,
                                      JavaType::Double, JavaType::String, JavaType::String,      JavaType::Null,
                                      JavaType::StringArray, JavaType::ByteArray, JavaType::Proxy};
    ASSERT_EQ(args->size(), kinds.size());
    for (std::size_t i = 0; i < kinds.size(); ++i) EXPECT_EQ((*args)[i].Type(), kinds[i]) << "argument " << i;
    EXPECT_EQ((*args)[2].AsLong(), std::int64_t{1} << 40);
    EXPECT_EQ((*args)[8].AsStringArray(), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ((*args)[10].AsProxy(), proxy);
}

TEST_F(JavaBridgeTest, JavaBridge_ResultsAreReadAsTheAskedKind) {
    auto fake = FakeJavaClass::Install(kFoundation);
    fake->Answer("getLevel", 3);
    fake->Answer("getInternalStoragePath", "/data/user/0/org.velmora.game/files");
    fake->Answer("getNothing", nullptr);
    fake->Answer("isReady", true);
    fake->Answer("getScale", 2); // an int widens to float, as Java does
    AndroidJavaClass cls(kFoundation);

    EXPECT_EQ(cls.CallStatic<int>("getLevel"), 3);
    EXPECT_EQ(cls.CallStaticString("getInternalStoragePath"), "/data/user/0/org.velmora.game/files");
    EXPECT_EQ(cls.CallStaticString("getNothing"), std::nullopt);
    // A null string turns into "" here, while CallStaticString gives nullopt; code that must tell
    // null from empty needs the latter.
    EXPECT_EQ(cls.CallStatic<std::string>("getNothing"), "");
    EXPECT_TRUE(cls.CallStatic<bool>("isReady"));
    EXPECT_FLOAT_EQ(cls.CallStatic<float>("getScale"), 2.0f);
    EXPECT_EQ(cls.CallStatic<int>("notInTheTable"), 0) << "a lenient fake answers null";
}

TEST_F(JavaBridgeTest, JavaBridge_ResultOfAnotherKindIsAClassCastError) {
    auto fake = FakeJavaClass::Install(kFoundation);
    fake->Answer("getLevel", "three");
    AndroidJavaClass cls(kFoundation);
    EXPECT_TRUE(JavaError([&] { cls.CallStatic<int>("getLevel"); }).starts_with("java.lang.ClassCastException:"));
}

TEST_F(JavaBridgeTest, JavaBridge_MissingMethodAndJavaExceptionsReachTheCaller) {
    auto fake = FakeJavaClass::Install(kFoundation);
    // In strict mode a method with no answer set up throws NoSuchMethodError; a lenient fake would
    // answer null.
    fake->SetStrict(true);
    fake->Fail("start", "java.lang.IllegalStateException: no activity");
    AndroidJavaClass cls(kFoundation);

    EXPECT_EQ(JavaError([&] { cls.CallStatic("openApplicationSettings"); }),
              "java.lang.NoSuchMethodError: openApplicationSettings");
    EXPECT_EQ(JavaError([&] { cls.CallStatic("start"); }), "java.lang.IllegalStateException: no activity");
    EXPECT_EQ(fake->CallCount("start"), 1u) << "a failing call is still recorded";
}

TEST_F(JavaBridgeTest, JavaBridge_HandlerErrorsThatAreNotJavaOnesBecomeRuntimeExceptions) {
    auto fake = FakeJavaClass::Install(kFoundation);
    // The return type is spelled out because a lambda that only throws would be deduced to return
    // void.
    fake->AnswerWith("start", [](const std::vector<JavaValue>&) -> JavaValue { throw std::runtime_error("boom"); });
    AndroidJavaClass cls(kFoundation);
    EXPECT_EQ(JavaError([&] { cls.CallStatic("start"); }), "java.lang.RuntimeException: boom");
}

TEST_F(JavaBridgeTest, JavaBridge_StaticFieldsAreReadAndWritten) {
    auto fake = FakeJavaClass::Install(kFoundation);
    AndroidJavaClass cls(kFoundation);
    // The fake has no field set up beforehand: writing one is enough to make it readable, while
    // reading one that was not written throws.
    cls.SetStatic("level", 4);
    EXPECT_EQ(cls.GetStatic<int>("level"), 4);
    EXPECT_EQ(JavaError([&] { cls.GetStatic<int>("missing"); }), "java.lang.NoSuchFieldError: missing");
}

TEST_F(JavaBridgeTest, JavaBridge_ObjectsAreMadeByTheClassAndAnswerTheirOwnCalls) {
    auto fake = FakeJavaClass::Install("org.example.Counter");
    auto instance = std::make_shared<FakeJavaObject>();
    instance->Answer("count", 12);
    // The factory holds the instance and hands out the same one for every construction, so the
    // answer set above is what the new object gives.
    fake->SetInstanceFactory([instance](const std::vector<JavaValue>&) { return instance; });

    auto object = std::make_shared<AndroidJavaObject>("org.example.Counter", "name", 5);
    EXPECT_EQ(object->ClassName(), "org.example.Counter");
    EXPECT_EQ(object->Call<int>("count"), 12);
    // Constructions are recorded like method calls, under the JVM's name for a constructor.
    ASSERT_EQ(fake->CallsOf("<init>").size(), 1u);
    EXPECT_EQ(fake->CallsOf("<init>")[0].args, (std::vector<JavaValue>{"name", 5}));

    // A call may hand back an object reference.
    fake->Answer("shared", object);
    AndroidJavaClass cls("org.example.Counter");
    EXPECT_EQ(cls.CallStatic<std::shared_ptr<AndroidJavaObject>>("shared"), object);
}

TEST_F(JavaBridgeTest, JavaBridge_ClassWithoutConstructorRefusesNewObjects) {
    FakeJavaClass::Install(kFoundation);
    // Installed without an instance factory, the class can take static calls but cannot be
    // constructed.
    EXPECT_EQ(JavaError([] { AndroidJavaObject object(kFoundation); }), "java.lang.NoSuchMethodError: <init>");
}

// ---------------------------------------------------------------------------
// The call log and secrets
// ---------------------------------------------------------------------------

TEST_F(JavaBridgeTest, JavaBridge_CallLogShowsCallsWithTheirArguments) {
    FakeJavaClass::Install(kFoundation);
    AndroidJavaClass cls(kFoundation);
    // Made before logging is on, so it must be missing from the exact list compared below.
    cls.CallStatic("beforeLogging");
    JavaBridge::SetCallLog(true);

    cls.CallStatic("setSharedFileProviderAuthorities", "org.velmora.game.cairn.sharedfilesprovider");
    cls.CallStatic("start");
    cls.CallStatic("mixed", 3, std::int64_t{4}, 0.5f, false, nullptr, std::vector<std::string>{"android.permission.X"});

    // Values are written much as Java literals: strings in quotes, a long as 4L, a float as 0.5f.
    EXPECT_EQ(JavaBridge::CallLog(),
              (std::vector<std::string>{
                  "org.cairn.foundation.Foundation.setSharedFileProviderAuthorities(\"org.velmora.game.cairn.sharedfilesprovider\")",
                  "org.cairn.foundation.Foundation.start()",
                  "org.cairn.foundation.Foundation.mixed(3, 4L, 0.5f, false, null, [\"android.permission.X\"])"}));
}

TEST_F(JavaBridgeTest, JavaBridge_StringArraysMayHoldNulls_AndTheLogEchoesWhenAsked) {
    auto fake = FakeJavaClass::Install(kFoundation);
    AndroidJavaClass cls(kFoundation);
    JavaBridge::SetCallLog(true);
    JavaBridge::SetCallLogEcho(true);
    // The capture has to exist before the call whose echo it is to catch.
    LogCapture log;
    cls.CallStatic("labels", std::vector<std::optional<std::string>>{"ACCEPT", std::nullopt, "Terms"});

    const auto args = fake->LastArgs("labels");
    ASSERT_TRUE(args);
    EXPECT_EQ((*args)[0].AsNullableStringArray(),
              (std::vector<std::optional<std::string>>{"ACCEPT", std::nullopt, "Terms"}));
    // Read this way, a null element becomes "" and can no longer be told from an empty string.
    EXPECT_EQ((*args)[0].AsStringArray(), (std::vector<std::string>{"ACCEPT", "", "Terms"}));
    EXPECT_TRUE(log.Contains("Java: org.cairn.foundation.Foundation.labels([\"ACCEPT\", null, \"Terms\"])"));
}

TEST_F(JavaBridgeTest, JavaBridge_SecretArgumentsNeverAppearInTheLogOrErrors) {
    auto fake = FakeJavaClass::Install("com.example.Consent");
    // The failure text repeats the value later passed as the first secret, so the test can see
    // whether it gets out by way of the Java message.
    fake->Fail("login", "java.lang.IllegalArgumentException: bad credentials user=alice password=hunter2");
    JavaBridge::SetCallLog(true);
    AndroidJavaClass cls("com.example.Consent");

    const std::string error =
        JavaError([&] { cls.CallStatic("login", "alice", JavaValue::Secret("hunter2"), JavaValue::Secret(std::int64_t{99})); });

    // Masking also hides the kind: the secret long shows as *** without its L suffix, and the
    // plain argument stays readable.
    EXPECT_EQ(JavaBridge::CallLog(), std::vector<std::string>{"com.example.Consent.login(\"alice\", ***, ***)"});
    EXPECT_EQ(error.find("hunter2"), std::string::npos) << error;
    EXPECT_NE(error.find("password=***"), std::string::npos) << error;
    EXPECT_NE(error.find("user=alice"), std::string::npos) << "only secrets are masked";
    // The fake itself still receives the real value.
    EXPECT_EQ(fake->LastArgs("login")->at(1).AsString(), "hunter2");
}

// ---------------------------------------------------------------------------
// Proxies
// ---------------------------------------------------------------------------

TEST_F(JavaBridgeTest, JavaBridge_ProxyCalledFromAJavaThreadRunsOnTheMainLoopAtTheNextFrame) {
    Harness harness;
    auto proxy = std::make_shared<AndroidJavaProxy>(kHandlerInterface);
    std::vector<std::string> replies;
    std::thread::id ranOn;
    proxy->On("onComplete", [&](const std::vector<JavaValue>& args) {
        replies.push_back(args.at(0).AsString());
        ranOn = std::this_thread::get_id();
    });

    // The handler has not run yet when Invoke returns here, so the Java thread gets null and
    // cannot receive the handler's answer.
    std::thread java([&] { EXPECT_TRUE(proxy->Invoke("onComplete", {JavaValue("{\"a\":1}")}).IsNull()); });
    // Joining first means the results are not read while the other thread may still be at work.
    java.join();
    EXPECT_TRUE(replies.empty()) << "nothing runs on the Java thread";

    harness.Step();
    EXPECT_EQ(replies, std::vector<std::string>{"{\"a\":1}"});
    EXPECT_EQ(ranOn, std::this_thread::get_id());
}

TEST_F(JavaBridgeTest, JavaBridge_ProxyCalledOnTheMainThreadRunsAtOnceAndAnswers) {
    Harness harness;
    auto proxy = std::make_shared<AndroidJavaProxy>(kHandlerInterface);
    proxy->On("sum", [](const std::vector<JavaValue>& args) { return JavaValue(args.at(0).AsInt() + args.at(1).AsInt()); });
    // On the main thread the handler runs inside Invoke, so its result 2 + 3 = 5 can be returned.
    EXPECT_EQ(proxy->Invoke("sum", {2, 3}).AsInt(), 5);
}

// A proxy subclass overriding OnInvoke, as the framework's callback proxies do.
class CountingProxy : public AndroidJavaProxy {
public:
    CountingProxy() : AndroidJavaProxy(kHandlerInterface) {}
    int calls = 0;

protected:
    JavaValue OnInvoke(const std::string& method, const std::vector<JavaValue>&) override {
        // Other method names are not counted and get the same empty answer instead of an error.
        if (method == "onComplete") ++calls;
        return {};
    }
};

TEST_F(JavaBridgeTest, JavaBridge_ProxyPassedToJavaIsCalledBackThroughTheFake) {
    Harness harness;
    auto fake = FakeJavaClass::Install(kFoundation);
    auto handler = std::make_shared<CountingProxy>();
    // The wrapper is a temporary; the fake is held separately and keeps the proxy among its
    // recorded arguments.
    AndroidJavaClass(kFoundation)
        .CallStatic("requestPermissions", std::vector<std::string>{"android.permission.WRITE_EXTERNAL_STORAGE"}, handler);

    // Index 1 is the second argument, after the permission list; the same object comes back, not a
    // copy.
    std::shared_ptr<AndroidJavaProxy> received = fake->LastArgs("requestPermissions")->at(1).AsProxy();
    ASSERT_EQ(received, handler);
    std::thread java([&] { received->Invoke("onComplete", {JavaValue("{}")}); });
    java.join();
    EXPECT_EQ(handler->calls, 0);
    harness.Step();
    EXPECT_EQ(handler->calls, 1);
}

TEST_F(JavaBridgeTest, JavaBridge_ProxyMethodWithoutHandlerIsANoSuchMethodError) {
    auto proxy = std::make_shared<AndroidJavaProxy>(kHandlerInterface);
    EXPECT_EQ(JavaError([&] { proxy->Invoke("onFailure", {}); }),
              "java.lang.NoSuchMethodError: org.cairn.foundation.EngineMessageHandler.onFailure");

    // Off the main thread the same error is logged when the call runs.
    Harness harness;
    LogCapture log;
    // An exception leaving a std::thread function ends the program, so here the error is not
    // thrown to the caller; it appears in the log during Step.
    std::thread java([&] { proxy->Invoke("onFailure", {}); });
    java.join();
    harness.Step();
    EXPECT_TRUE(log.Contains("java.lang.NoSuchMethodError"));
}

} // namespace
