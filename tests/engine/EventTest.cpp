// Delegate identity and multicast event semantics: C#-style removal, raises over a snapshot,
// and raising without allocation.
#include "engine/core/Event.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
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

// Many subscribers with repeated identities, added and removed in a shuffled order that leaves
// holes, forces compactions and empties the list: after every step a raise must run exactly
// what a plain list with "remove the last equal handler" would run, in the same order.
TEST(EventScale, Event_ManyAddsAndRemovesMatchAPlainList) {
    struct Tag {
        std::vector<int>* out;
        int id;
        void Run(int) { out->push_back(id); }
        void RunOther(int) { out->push_back(-id); }
    };
    std::vector<int> ran;
    std::vector<Tag> tags;
    for (int i = 1; i <= 40; ++i) tags.push_back(Tag{&ran, i});

    // Identity i < 40 is a member delegate; ids repeat, so removal order matters.
    auto handler = [&tags](int key) {
        Tag& tag = tags[static_cast<std::size_t>(key % 40)];
        return key >= 40 ? IntDelegate(&tag, &Tag::RunOther) : IntDelegate(&tag, &Tag::Run);
    };
    auto output = [&tags](int key) { return key >= 40 ? -tags[static_cast<std::size_t>(key % 40)].id : tags[static_cast<std::size_t>(key)].id; };

    Event<int> event;
    std::vector<int> model;  // keys in subscription order
    std::uint32_t seed = 12345;
    auto next = [&seed] { return seed = seed * 1664525u + 1013904223u; };
    for (int step = 0; step < 4000; ++step) {
        const int key = static_cast<int>((next() >> 8) % 80);
        // Bias towards adding for the first half and removing for the second, so the list
        // grows to hundreds of handlers and then drains through many compactions.
        const bool add = ((next() >> 8) % 100) < (step < 2000 ? 65u : 30u);
        if (add) {
            event += handler(key);
            model.push_back(key);
        } else {
            event -= handler(key);
            for (std::size_t i = model.size(); i-- > 0;) {
                if (model[i] == key) {
                    model.erase(model.begin() + static_cast<std::ptrdiff_t>(i));
                    break;
                }
            }
        }
        ASSERT_EQ(event.Count(), model.size()) << "step " << step;
        if (step % 37 == 0 || model.size() < 3) {
            ran.clear();
            event(0);
            std::vector<int> expected;
            for (int k : model) expected.push_back(output(k));
            ASSERT_EQ(ran, expected) << "step " << step;
        }
    }
}

// Every handler removes itself and its successor while the raise runs: each still runs once
// that raise, and the next raise finds none of them.
TEST(EventScale, Event_MassRemovalDuringRaiseKeepsTheSnapshot) {
    constexpr int kCount = 300;
    Event<int> event;
    std::vector<IntDelegate> handlers(kCount);
    std::vector<int> runs(kCount, 0);
    for (int i = 0; i < kCount; ++i) {
        handlers[static_cast<std::size_t>(i)] = IntDelegate::Keyed(&runs[static_cast<std::size_t>(i)], [&, i](int) {
            ++runs[static_cast<std::size_t>(i)];
            event -= handlers[static_cast<std::size_t>(i)];
            if (i + 1 < kCount) event -= handlers[static_cast<std::size_t>(i + 1)];
        });
        event += handlers[static_cast<std::size_t>(i)];
    }
    event(0);
    EXPECT_EQ(runs, std::vector<int>(kCount, 1));
    EXPECT_EQ(event.Count(), 0u);
    event(0);
    EXPECT_EQ(runs, std::vector<int>(kCount, 1));
}

// A copied event starts from the same handlers and then changes on its own.
TEST(EventScale, Event_CopiesChangeIndependently) {
    std::vector<std::string> calls;
    Listener a{"a", &calls};
    Listener b{"b", &calls};
    Event<int> original;
    original += {&a, &Listener::OnValue};
    Event<int> copy = original;
    copy += {&b, &Listener::OnValue};
    original -= {&a, &Listener::OnValue};
    original(1);
    copy(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"a:2", "b:2"}));
    EXPECT_EQ(original.Count(), 0u);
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

// Long runs of one removal order each: oldest first (the list drains from the front), newest
// first, alternating ends, and oldest first until the churn turns to any handler with repeats
// added, with every identity distinct or identities repeating, growing to thousands of
// handlers or churning through thousands while few are live. After every
// step the event must run what a plain list with "remove the last equal handler" runs, in the
// same order.
TEST(EventScale, Event_RemovalOrdersOverLongRunsMatchAPlainList) {
    enum class Order { OldestFirst, NewestFirst, AlternatingEnds, OldestThenAny };
    struct Case {
        const char* name;
        Order order;
        int identities;    // 0: every handler its own identity
        std::size_t peak;  // handlers live at first, before the churn around a tenth of it
    };
    const Case cases[] = {
        {"queue of distinct handlers", Order::OldestFirst, 0, 3000},
        {"short queue of distinct handlers", Order::OldestFirst, 0, 40},
        {"queue with repeats", Order::OldestFirst, 7, 3000},
        {"stack of distinct handlers", Order::NewestFirst, 0, 3000},
        {"both ends with repeats", Order::AlternatingEnds, 5, 3000},
        {"short, both ends, distinct", Order::AlternatingEnds, 0, 40},
        {"queue, then any handler", Order::OldestThenAny, 0, 3000},
        {"short queue, then any handler", Order::OldestThenAny, 0, 40},
    };
    struct Tag {
        std::vector<int>* out;
        int id;
        void Run(int) { out->push_back(id); }
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<int> ran;
        std::vector<Tag> tags;
        tags.reserve(6000);
        for (int i = 0; i < 6000; ++i) tags.push_back(Tag{&ran, i});
        Event<int> event;
        std::vector<int> model;  // tag ids in subscription order
        int next = 0;
        std::uint32_t seed = 99;
        auto random = [&seed] { return (seed = seed * 1664525u + 1013904223u) >> 8; };
        bool front = true;
        for (int step = 0; step < 12000; ++step) {
            // Grow to the peak, then churn around a tenth of it, then drain.
            const std::size_t target = step < 3000 ? c.peak : step < 9000 ? std::max<std::size_t>(c.peak / 10, 1) : 0;
            const bool add = model.size() < target || (model.size() == target && target != 0 && random() % 2 == 0);
            const bool any = c.order == Order::OldestThenAny && step >= 6000;
            if (add) {
                int id = c.identities == 0 ? next++ % 6000 : static_cast<int>(random() % static_cast<std::uint32_t>(c.identities));
                if (any && !model.empty() && random() % 3 == 0) {
                    id = model[random() % model.size()];
                }
                event += {&tags[static_cast<std::size_t>(id)], &Tag::Run};
                model.push_back(id);
            } else if (!model.empty()) {
                bool oldest = c.order == Order::OldestFirst || (c.order == Order::AlternatingEnds && front);
                front = !front;
                const int id = any ? model[random() % model.size()] : oldest ? model.front() : model.back();
                event -= {&tags[static_cast<std::size_t>(id)], &Tag::Run};
                // The event removes the last handler equal to the one given.
                for (std::size_t i = model.size(); i-- > 0;) {
                    if (model[i] == id) {
                        model.erase(model.begin() + static_cast<std::ptrdiff_t>(i));
                        break;
                    }
                }
            }
            ASSERT_EQ(event.Count(), model.size()) << "step " << step;
            if (step % 97 == 0 || model.size() < 3) {
                ran.clear();
                event(0);
                ASSERT_EQ(ran, model) << "step " << step;
            }
        }
    }
}

// A bound callable lives exactly as long as some delegate or event slot holds it: copies,
// subscriptions, a snapshot kept by a raise and a copied event each keep it, and it is
// destroyed once the last of them lets go.
TEST(EventLifetime, Event_BoundCallableLivesWhileHeld) {
    auto token = std::make_shared<int>(0);
    const std::weak_ptr<int> watch = token;
    {
        Event<int> event;
        {
            IntDelegate keyed = IntDelegate::Keyed(&watch, [token](int v) { *token += v; });
            IntDelegate unique([token](int v) { *token += 10 * v; });
            token.reset();
            for (int i = 0; i < 3; ++i) {
                event += keyed;
                event += unique;
            }
            event -= keyed;
            // A handler that empties the event during the raise: the raise's snapshot still
            // holds the callables, and the rest of this raise runs them.
            event += IntDelegate::Keyed(&event, [&event](int) { event.Clear(); });
            event += keyed;
            event(1);
            EXPECT_FALSE(watch.expired());
            ASSERT_FALSE(event.HasSubscribers());
            for (int i = 0; i < 40; ++i) event += unique;
        }
        Event<int> copy = event;
        event.Clear();
        EXPECT_FALSE(watch.expired());
        copy(1);
        EXPECT_EQ(*watch.lock(), 2 * 1 + 3 * 10 + 1 + 40 * 10);
        copy.Clear();
        EXPECT_TRUE(watch.expired());
    }
    EXPECT_TRUE(watch.expired());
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

    // Removed handlers leave holes in the list; raising over them must not allocate either.
    std::vector<Counter> extra(40);
    for (Counter& c : extra) event += {&c, &Counter::Hit};
    for (std::size_t i = 0; i < extra.size(); i += 2) event -= {&extra[i], &Counter::Hit};

    gAllocations = 0;
    gCounting = true;
    for (int i = 0; i < 4; ++i) {
        event(1);
    }
    gCounting = false;
    EXPECT_EQ(gAllocations.load(), 0);
    EXPECT_EQ(counter.hits, 4);
    EXPECT_EQ(sum, 12);
    EXPECT_EQ(extra[0].hits, 0);
    EXPECT_EQ(extra[1].hits, 4);
#else
    GTEST_SKIP() << "allocation counting needs the AddressSanitizer build";
#endif
}

} // namespace
