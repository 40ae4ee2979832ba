// Hand-over of actions from worker threads to the main thread's Drain.
#include "engine/core/MainThreadQueue.h"

#include "engine/testing/LogCapture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

using Engine::MainThreadQueue;

TEST(MainThreadQueue, FeedFromFourThreadsDrainsEachActionOnceInPerThreadOrder) {
    constexpr int kThreads = 4;
    constexpr int kPerThread = 2000;
    MainThreadQueue queue;
    std::vector<std::vector<int>> seen(kThreads); // touched only by Drain on this thread
    std::atomic<int> finished{0};

    std::vector<std::thread> workers;
    for (int t = 0; t < kThreads; ++t) {
        workers.emplace_back([&, t] {
            for (int i = 0; i < kPerThread; ++i) {
                // t and i are copied because the action runs later, when the loop has moved on or
                // ended. seen needs no lock: workers only post, and the vectors are changed inside
                // Drain on this thread.
                queue.Post([&seen, t, i] { seen[t].push_back(i); });
            }
            finished.fetch_add(1);
        });
    }
    // The counter rises after a worker's last Post, so this loop makes draining and posting
    // overlap for as long as any worker is still busy.
    while (finished.load() < kThreads) {
        queue.Drain(); // drain while the workers are still posting
        std::this_thread::yield();
    }
    for (std::thread& worker : workers) {
        worker.join();
    }
    // A worker can post and finish between the loop's last Drain and its check of the counter;
    // this call picks up those leftovers.
    queue.Drain();

    EXPECT_EQ(queue.Pending(), 0u);
    for (int t = 0; t < kThreads; ++t) {
        ASSERT_EQ(seen[t].size(), static_cast<std::size_t>(kPerThread)) << "thread " << t;
        for (int i = 0; i < kPerThread; ++i) {
            // Each number must sit at its own index, so a lost, repeated or reordered action fails
            // here.
            ASSERT_EQ(seen[t][i], i) << "thread " << t;
        }
    }
}

TEST(MainThreadQueue, ActionPostedDuringDrainWaitsForNextDrain) {
    MainThreadQueue queue;
    std::vector<int> order;
    queue.Post([&] {
        order.push_back(1);
        // Posted while the first Drain is running, this action is left out of that batch: Drain
        // returns 2, and 3 is appended only by the next call. An action that keeps reposting
        // itself therefore cannot trap Drain in a loop.
        queue.Post([&] { order.push_back(3); });
    });
    queue.Post([&] { order.push_back(2); });

    EXPECT_EQ(queue.Drain(), 2u);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    EXPECT_EQ(queue.Pending(), 1u);
    EXPECT_EQ(queue.Drain(), 1u);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

TEST(MainThreadQueue, ThrowingActionIsLoggedAndTheRestStillRun) {
    Engine::LogCapture capture;
    MainThreadQueue queue;
    int ran = 0;
    queue.Post([] { throw std::runtime_error("callback failed"); });
    queue.Post([&] { ++ran; });
    // The returned count includes the action that threw.
    EXPECT_EQ(queue.Drain(), 2u);
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(capture.Count(Engine::LogType::Exception), 1u);
    EXPECT_TRUE(capture.Contains("callback failed"));
    EXPECT_EQ(queue.Pending(), 0u);
}

TEST(MainThreadQueue, DrainFromInsideAnActionDoesNothing) {
    MainThreadQueue queue;
    // 99 is a value the nested call should not return, so a 0 afterwards proves that the inner
    // Drain ran and reported nothing done. The second action is left to the outer Drain.
    std::size_t nested = 99;
    int ran = 0;
    queue.Post([&] { nested = queue.Drain(); });
    queue.Post([&] { ++ran; });
    queue.Drain();
    EXPECT_EQ(nested, 0u);
    EXPECT_EQ(ran, 1);
}

TEST(MainThreadQueue, ClearDropsPendingActionsAndEmptyActionsAreIgnored) {
    MainThreadQueue queue;
    int ran = 0;
    queue.Post([&] { ++ran; });
    // An empty std::function would throw when called, so Post drops it and Pending stays at 1.
    queue.Post(std::function<void()>());
    EXPECT_EQ(queue.Pending(), 1u);
    queue.Clear();
    EXPECT_EQ(queue.Pending(), 0u);
    EXPECT_EQ(queue.Drain(), 0u);
    EXPECT_EQ(ran, 0);
}

} // namespace
