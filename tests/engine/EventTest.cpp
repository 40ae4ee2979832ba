// Delegate identity and multicast event semantics: C#-style removal, raises over a snapshot,
// and raising without allocation.
#include "engine/core/Event.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstddef>
#include <stdexcept>
#include <string>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer runtime lets a test observe every allocation without replacing operator new
// for the whole test binary.
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*malloc_hook)(const volatile void*, std::size_t),
                                                         void (*free_hook)(const volatile void*));
#define VELMORA_COUNT_ALLOCATIONS 1
#endif

namespace {

using Engine::Delegate;
using Engine::Event;

using IntDelegate = Delegate<void(int)>;

// Records every call it receives, tagged with its own name.
struct Listener {
    std::string name;
    std::vector<std::string>* log;

    void OnValue(int value) { log->push_back(name + ":" + std::to_string(value)); }
    void OnOther(int value) { log->push_back(name + "/other:" + std::to_string(value)); }
    void OnConst(int value) const { log->push_back(name + "/const:" + std::to_string(value)); }
};

std::vector<std::string>* gFreeLog = nullptr;
void FreeHandler(int value) { gFreeLog->push_back("free:" + std::to_string(value)); }
void OtherFreeHandler(int value) { gFreeLog->push_back("other-free:" + std::to_string(value)); }

class EventTest : public ::testing::Test {
protected:
    void SetUp() override { gFreeLog = &calls; }
    void TearDown() override { gFreeLog = nullptr; }

    std::vector<std::string> calls;
    Listener a{"a", &calls};
    Listener b{"b", &calls};
    Event<int> event;
};

TEST_F(EventTest, Delegate_IdentityFollowsCSharpEquality) {
    auto lambda = [this](int) { calls.push_back("lambda"); };
    const IntDelegate unique(lambda);
    const IntDelegate uniqueCopy = unique;
    int key = 0;
    int otherKey = 0;

    struct Pair {
        const char* name;
        IntDelegate left;
        IntDelegate right;
        bool equal;
    };
    const Pair pairs[] = {
        {"same object and method", IntDelegate(&a, &Listener::OnValue), IntDelegate(&a, &Listener::OnValue), true},
        {"other object, same method", IntDelegate(&a, &Listener::OnValue), IntDelegate(&b, &Listener::OnValue), false},
        {"same object, other method", IntDelegate(&a, &Listener::OnValue), IntDelegate(&a, &Listener::OnOther), false},
        {"const method", IntDelegate(&a, &Listener::OnConst), IntDelegate(&a, &Listener::OnConst), true},
        {"same function", IntDelegate(&FreeHandler), IntDelegate(&FreeHandler), true},
        {"other function", IntDelegate(&FreeHandler), IntDelegate(&OtherFreeHandler), false},
        {"same key, different callables", IntDelegate::Keyed(&key, [](int) {}), IntDelegate::Keyed(&key, [](int) {}), true},
        {"other key", IntDelegate::Keyed(&key, [](int) {}), IntDelegate::Keyed(&otherKey, [](int) {}), false},
        {"key equal to a member's object", IntDelegate::Keyed(&a, [](int) {}), IntDelegate(&a, &Listener::OnValue), false},
        {"copies of one lambda delegate", unique, uniqueCopy, true},
        {"two delegates from one lambda", IntDelegate(lambda), IntDelegate(lambda), false},
        {"empty delegates", IntDelegate(), IntDelegate(), true},
        {"null function is empty", IntDelegate(static_cast<void (*)(int)>(nullptr)), IntDelegate(), true},
    };
    for (const Pair& pair : pairs) {
        EXPECT_EQ(pair.left == pair.right, pair.equal) << pair.name;
    }
}

TEST_F(EventTest, Delegate_InvokesEachKindOfTarget) {
    IntDelegate(&a, &Listener::OnValue).Invoke(1);
    IntDelegate(&a, &Listener::OnConst).Invoke(2);
    IntDelegate(&FreeHandler).Invoke(3);
    IntDelegate::Keyed(this, [this](int v) { calls.push_back("keyed:" + std::to_string(v)); }).Invoke(4);
    int captured = 0;
    IntDelegate([&captured](int v) { captured = v; }).Invoke(5);
    EXPECT_EQ(calls, (std::vector<std::string>{"a:1", "a/const:2", "free:3", "keyed:4"}));
    EXPECT_EQ(captured, 5);
    EXPECT_THROW(IntDelegate().Invoke(0), std::bad_function_call);
}

TEST_F(EventTest, Delegate_NullObjectForMemberIsRefused) {
    Listener* missing = nullptr;
    EXPECT_THROW(IntDelegate(missing, &Listener::OnValue), std::invalid_argument);
}

TEST_F(EventTest, Event_HandlersRunInSubscriptionOrder) {
    event += {&a, &Listener::OnValue};
    event += {&b, &Listener::OnValue};
    event += &FreeHandler;
    event(7);
    EXPECT_EQ(calls, (std::vector<std::string>{"a:7", "b:7", "free:7"}));
    EXPECT_EQ(event.Count(), 3u);
}

TEST_F(EventTest, Event_RemoveTakesLastOccurrence) {
    event += {&a, &Listener::OnValue};
    event += {&b, &Listener::OnValue};
    event += {&a, &Listener::OnValue};
    event += {&b, &Listener::OnOther};
    event -= {&a, &Listener::OnValue};
    event.Invoke(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"a:1", "b:1", "b/other:1"}));
}

TEST_F(EventTest, Event_RemovingOneObjectLeavesTheOtherWithSameMethod) {
    event += {&a, &Listener::OnValue};
    event += {&b, &Listener::OnValue};
    event -= {&a, &Listener::OnValue};
    event.Invoke(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"b:2"}));
}

TEST_F(EventTest, Event_RemovingAbsentHandlerIsNoOp) {
    event += {&a, &Listener::OnValue};
    event -= {&b, &Listener::OnValue};
    event -= &FreeHandler;
    event -= [](int) {}; // a fresh lambda never matches anything
    EXPECT_EQ(event.Count(), 1u);

    Event<int> empty;
    empty -= {&a, &Listener::OnValue};
    EXPECT_FALSE(empty.HasSubscribers());
}

TEST_F(EventTest, Event_UniqueLambdaRemovedThroughItsStoredDelegate) {
    const IntDelegate handler([this](int v) { calls.push_back("kept:" + std::to_string(v)); });
    event += handler;
    event += [this](int v) { calls.push_back("anon:" + std::to_string(v)); };
    event -= handler;
    event(3);
    EXPECT_EQ(calls, (std::vector<std::string>{"anon:3"}));
}

TEST_F(EventTest, Event_HandlerRemovingItselfAndAnotherDuringRaiseStillRunsSnapshot) {
    IntDelegate self;
    self = IntDelegate::Keyed(&self, [&](int v) {
        calls.push_back("self:" + std::to_string(v));
        event -= self;
        event -= {&b, &Listener::OnValue};
    });
    event += self;
    event += {&b, &Listener::OnValue};

    event(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"self:1", "b:1"}));
    EXPECT_FALSE(event.HasSubscribers());

    calls.clear();
    event(2);
    EXPECT_TRUE(calls.empty());
}

TEST_F(EventTest, Event_HandlerAddedDuringRaiseRunsFromNextRaise) {
    bool added = false;
    event += [&](int) {
        if (!added) {
            added = true;
            event += {&a, &Listener::OnValue};
        }
    };
    event(1);
    EXPECT_TRUE(calls.empty());
    event(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"a:2"}));
}

TEST_F(EventTest, Event_ClearDuringRaiseFinishesThatRaise) {
    event += [&](int) { event.Clear(); };
    event += {&a, &Listener::OnValue};
    event(4);
    EXPECT_EQ(calls, (std::vector<std::string>{"a:4"}));
    EXPECT_EQ(event.Count(), 0u);
}

TEST_F(EventTest, Event_HandlerExceptionReachesCallerAndStopsRaise) {
    event += [](int) { throw std::runtime_error("handler failed"); };
    event += {&a, &Listener::OnValue};
    EXPECT_THROW(event(1), std::runtime_error);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(event.Count(), 2u);
}

TEST_F(EventTest, Event_EmptyDelegateIsNotSubscribed) {
    event += IntDelegate();
    EXPECT_FALSE(event.HasSubscribers());
    event(1); // raising an event without handlers is fine
}

TEST(EventArgs, Event_WithoutArgumentsAndWithReferences) {
    int count = 0;
    Event<> tick;
    tick += [&count] { ++count; };
    tick();
    tick.Invoke();
    EXPECT_EQ(count, 2);

    Event<const std::string&, int&> named;
    named += [](const std::string& text, int& out) { out += static_cast<int>(text.size()); };
    int total = 0;
    named(std::string("four"), total);
    EXPECT_EQ(total, 4);
}

#if VELMORA_COUNT_ALLOCATIONS
std::atomic<bool> gCounting{false};
std::atomic<int> gAllocations{0};

void CountMalloc(const volatile void*, std::size_t) {
    if (gCounting.load(std::memory_order_relaxed)) {
        gAllocations.fetch_add(1, std::memory_order_relaxed);
    }
}
void IgnoreFree(const volatile void*) {}
#endif

// Bumps a counter; allocation-free so only the event itself could allocate.
struct Counter {
    int hits = 0;
    void Hit(int value) { hits += value; }
};

TEST(EventAllocation, Event_RaiseDoesNotAllocate) {
#if VELMORA_COUNT_ALLOCATIONS
    static const bool installed = __sanitizer_install_malloc_and_free_hooks(&CountMalloc, &IgnoreFree) != 0;
    ASSERT_TRUE(installed);
    Counter counter;
    int sum = 0;
    Event<int> event;
    event += {&counter, &Counter::Hit};
    event += [&sum](int v) { sum += v; };
    event += IntDelegate::Keyed(&counter, [&sum](int v) { sum += 2 * v; });

    gAllocations = 0;
    gCounting = true;
    for (int i = 0; i < 4; ++i) {
        event(1);
    }
    gCounting = false;
    EXPECT_EQ(gAllocations.load(), 0);
    EXPECT_EQ(counter.hits, 4);
    EXPECT_EQ(sum, 12);
#else
    GTEST_SKIP() << "allocation counting needs the AddressSanitizer build";
#endif
}

} // namespace
