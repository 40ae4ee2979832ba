// The framework's generic Java answers: callback and handler proxies of every arity bind the
// family's interfaces, read each boxed value as their parameter says, call the game at once
// inside the Java call, and refuse calls that do not fit without calling it.
#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/java/AndroidJavaException.h"
#include "engine/java/JavaBridge.h"
#include "engine/runtime/Harness.h"
#include "engine/testing/LogCapture.h"
#include "framework/android/AndroidCallbackProxy.h"

namespace {

using Cairn::Android::AndroidCallbackProxy;
using Cairn::Android::AndroidHandlerProxy;
using Engine::JavaValue;

// Ignores its index and is int for each one, so expanding Int<I>... over an index sequence of
// length N yields N int parameters.
template <std::size_t>
using Int = int;

// Values count up from 10, so a count of 3 gives 10, 11, 12. As they all differ, swapped or
// repeated arguments show up in the comparison with Expected().
std::vector<JavaValue> Boxed(std::size_t count) {
    std::vector<JavaValue> args;
    for (std::size_t i = 0; i < count; ++i) args.emplace_back(static_cast<int>(10 + i));
    return args;
}

std::vector<int> Expected(std::size_t count) {
    std::vector<int> values;
    for (std::size_t i = 0; i < count; ++i) values.push_back(static_cast<int>(10 + i));
    return values;
}

class AndroidCallbackProxyTest : public ::testing::Test {
protected:
    // The destructor body runs before the members are destroyed, so the bridge is reset while the
    // harness still exists.
    ~AndroidCallbackProxyTest() override { Engine::JavaBridge::Reset(); }

    // A callback proxy of N int values: checks its interface, then delivers values as Java does.
    template <std::size_t... I>
    void CheckCallbackArity(std::index_sequence<I...>) {
        constexpr std::size_t n = sizeof...(I);
        SCOPED_TRACE("callback proxy of " + std::to_string(n) + " values");
        std::vector<int> received;
        std::thread::id thread;
        // Needed for the proxy of no values: there the received and expected lists are both empty,
        // and only this flag shows that the callback ran.
        bool called = false;
        auto proxy = std::make_shared<AndroidCallbackProxy<Int<I>...>>([&](Int<I>... values) {
            received = {values...};
            thread = std::this_thread::get_id();
            called = true;
        });
        // The interface name ends in the number of values, so three ints bind the one ending in 3.
        EXPECT_EQ(proxy->InterfaceName(), "org.cairn.foundation.callbacks.AndroidCallbackProxy" + std::to_string(n));

        proxy->Invoke("onComplete", Boxed(n));

        ASSERT_TRUE(called) << "the callback must run inside the Java call";
        EXPECT_EQ(received, Expected(n));
        // The callback must have run on the thread that called Invoke(). No frame is stepped here,
        // so a callback put off to the main loop would already have failed the check of called.
        EXPECT_EQ(thread, std::this_thread::get_id());
    }

    // A handler proxy of N int values (N + 1 type parameters, the first the attachment's).
    template <std::size_t... I>
    void CheckHandlerArity(std::index_sequence<I...>) {
        constexpr std::size_t n = sizeof...(I);
        SCOPED_TRACE("handler proxy of " + std::to_string(n) + " values");
        using Proxy = AndroidHandlerProxy<std::string, Int<I>...>;
        std::vector<int> received;
        // Set to the proxy handed to the handler. It stays null if the handler does not run, so
        // comparing it with the proxy proves both the call and the identity of self.
        const Proxy* seen = nullptr;
        std::string attachment;
        auto proxy = std::make_shared<Proxy>(
            [&](Proxy& self, Int<I>... values) {
                seen = &self;
                attachment = self.Attachment;
                received = {values...};
            },
            "context " + std::to_string(n));
        // The attachment does not count towards the interface: a handler proxy with n values binds
        // the same name as a callback proxy with n values.
        EXPECT_EQ(proxy->InterfaceName(), "org.cairn.foundation.callbacks.AndroidCallbackProxy" + std::to_string(n));

        proxy->Invoke("onComplete", Boxed(n));

        EXPECT_EQ(seen, proxy.get());
        EXPECT_EQ(attachment, "context " + std::to_string(n));
        EXPECT_EQ(received, Expected(n));
    }

    Engine::Harness harness;
};

TEST_F(AndroidCallbackProxyTest, EveryArity_BindsItsInterfaceAndDeliversAtOnceOnTheCallingThread) {
    // The length must be a compile-time constant because it picks the template instance, so each
    // arity is written out instead of looped over.
    CheckCallbackArity(std::make_index_sequence<0>{});
    CheckCallbackArity(std::make_index_sequence<1>{});
    CheckCallbackArity(std::make_index_sequence<2>{});
    CheckCallbackArity(std::make_index_sequence<3>{});
    CheckCallbackArity(std::make_index_sequence<4>{});
    CheckCallbackArity(std::make_index_sequence<5>{});
    CheckCallbackArity(std::make_index_sequence<6>{});
    CheckCallbackArity(std::make_index_sequence<7>{});
    CheckCallbackArity(std::make_index_sequence<8>{});
    // Handler proxies stop at 7 values: with the attachment's type that makes 8 type parameters,
    // as many as the largest callback proxy has.
    CheckHandlerArity(std::make_index_sequence<0>{});
    CheckHandlerArity(std::make_index_sequence<1>{});
    CheckHandlerArity(std::make_index_sequence<2>{});
    CheckHandlerArity(std::make_index_sequence<3>{});
    CheckHandlerArity(std::make_index_sequence<4>{});
    CheckHandlerArity(std::make_index_sequence<5>{});
    CheckHandlerArity(std::make_index_sequence<6>{});
    CheckHandlerArity(std::make_index_sequence<7>{});
}

TEST_F(AndroidCallbackProxyTest, EachValueIsReadAsItsParameterSays_NullsIncluded) {
    struct Received {
        bool flag = false;
        long long big = 0;
        float ratio = 0;
        double precise = 0;
        // The starting texts differ from what a null must produce, so a value that was skipped
        // instead of converted would still read "unset".
        std::string text = "unset";
        std::optional<std::string> maybe = "unset";
        std::optional<std::string> present;
        JavaValue raw;
    } got;
    auto proxy = std::make_shared<AndroidCallbackProxy<bool, long long, float, double, std::string,
                                                       std::optional<std::string>, std::optional<std::string>, JavaValue>>(
        [&](bool flag, long long big, float ratio, double precise, std::string text, std::optional<std::string> maybe,
            std::optional<std::string> present, JavaValue raw) {
            // Assigned as a whole in member order, so the struct's members must stay in the order
            // of the proxy's parameters.
            got = {flag, big, ratio, precise, std::move(text), std::move(maybe), std::move(present), std::move(raw)};
        });

    // An int widens to long and double, as Java widens it; a null String reads as "" or none.
    proxy->Invoke("onComplete", {true, 3, 0.5f, 7, nullptr, nullptr, "here", JavaValue(std::vector<std::string>{"a"})});

    EXPECT_TRUE(got.flag);
    EXPECT_EQ(got.big, 3);
    EXPECT_FLOAT_EQ(got.ratio, 0.5f);
    EXPECT_DOUBLE_EQ(got.precise, 7.0);
    EXPECT_EQ(got.text, "");
    EXPECT_EQ(got.maybe, std::nullopt);
    EXPECT_EQ(got.present, "here");
    EXPECT_EQ(got.raw, JavaValue(std::vector<std::string>{"a"}));
}

// When a name is given as the first argument it replaces the one derived from the arity: the
// callback has two values here and the handler one, yet neither binds the numbered interface.
TEST_F(AndroidCallbackProxyTest, GivenInterfaceName_IsBound) {
    auto callback = std::make_shared<AndroidCallbackProxy<int, std::string>>("org.cairn.foundation.dialogs.GalleryCallback",
                                                                            [](int, std::string) {});
    auto handler = std::make_shared<AndroidHandlerProxy<int, int>>("org.cairn.foundation.dialogs.AlertDialogCallback",
                                                                   [](AndroidHandlerProxy<int, int>&, int) {}, 4);
    EXPECT_EQ(callback->InterfaceName(), "org.cairn.foundation.dialogs.GalleryCallback");
    EXPECT_EQ(handler->InterfaceName(), "org.cairn.foundation.dialogs.AlertDialogCallback");
    EXPECT_EQ(handler->Attachment, 4);
}

// The proxies expect onComplete with an int and a string. A wrong method name or count is reported
// as NoSuchMethodError, a value of the wrong type as ClassCastException. The last case has a
// fitting first value, so a bad later argument must also prevent the call.
TEST_F(AndroidCallbackProxyTest, CallsThatDoNotFit_AreRefusedWithoutCallingTheGame) {
    struct Case {
        const char* name;
        std::string method;
        std::vector<JavaValue> args;
        const char* error;
    };
    const std::vector<Case> cases = {
        {"too few values", "onComplete", {1}, "java.lang.NoSuchMethodError"},
        {"too many values", "onComplete", {1, "x", 2}, "java.lang.NoSuchMethodError"},
        {"another method", "onResult", {1, "x"}, "java.lang.NoSuchMethodError"},
        {"a string for the int", "onComplete", {"1", "x"}, "java.lang.ClassCastException"},
        {"an int for the string", "onComplete", {1, 2}, "java.lang.ClassCastException"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Shared by both proxies, so the single check at the end covers each of them.
        int calls = 0;
        auto callback = std::make_shared<AndroidCallbackProxy<int, std::string>>([&](int, std::string) { ++calls; });
        auto handler = std::make_shared<AndroidHandlerProxy<int, int, std::string>>(
            [&](AndroidHandlerProxy<int, int, std::string>&, int, std::string) { ++calls; }, 0);
        try {
            callback->Invoke(c.method, c.args);
            // Reached only if Invoke() returned normally. It records a failure without leaving the
            // test, so the handler proxy is still tried.
            ADD_FAILURE() << "the callback proxy took the call";
        } catch (const Engine::AndroidJavaException& e) {
            EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << e.what();
        }
        EXPECT_THROW(handler->Invoke(c.method, c.args), Engine::AndroidJavaException);
        EXPECT_EQ(calls, 0);
    }
}

TEST_F(AndroidCallbackProxyTest, MismatchedCallFromAJavaThread_IsLoggedOnTheMainLoop_NotACrash) {
    Engine::LogCapture log;
    int calls = 0;
    auto proxy = std::make_shared<AndroidCallbackProxy<int>>([&](int) { ++calls; });

    // An exception leaving a std::thread's function ends the process, so here the mismatch cannot
    // be thrown to the caller as it is in the test above; it has to be reported another way.
    std::thread java([&] { proxy->Invoke("onComplete", {"not an int"}); });
    // Joining first makes the read of calls below free of a race, and means the refused call is
    // over before the frames run.
    java.join();
    // The report appears through the main loop, so frames have to run before the log is searched.
    harness.Step(2);

    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(log.Contains("java.lang.ClassCastException")) << "the refused call must be reported";
}

// A null function is a valid way to build either proxy. The fitting call is then dropped without
// an error, both through Invoke() and through a direct onComplete().
TEST_F(AndroidCallbackProxyTest, WithoutCallbackOrHandler_TheCallIsIgnored) {
    auto callback = std::make_shared<AndroidCallbackProxy<int>>(nullptr);
    auto handler = std::make_shared<AndroidHandlerProxy<int, int>>(nullptr, 1);
    EXPECT_NO_THROW(callback->Invoke("onComplete", {1}));
    EXPECT_NO_THROW(handler->Invoke("onComplete", {1}));
    EXPECT_NO_THROW(callback->onComplete(2));
    EXPECT_NO_THROW(handler->onComplete(2));
}

} // namespace
