// Callback proxies called from several Java threads at once while the main loop runs: every
// call reaches the game on the main thread, whatever its delay, and none is lost.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "engine/java/JavaBridge.h"
#include "engine/runtime/Harness.h"
#include "platform/bridge/QKAndroidJavaCallback.h"

namespace {

TEST(QKCallbackThreads, CallsFromOtherThreads_RunOnTheMainLoop_WhateverTheirDelay) {
    Engine::Harness harness;
    const std::thread::id mainThread = std::this_thread::get_id();
    int immediate = 0, delayed = 0, offMain = 0;
    auto atOnce = QKAndroidJavaCallback::ProxyCallback(
        [&](int) {
            ++immediate;
            if (std::this_thread::get_id() != mainThread) ++offMain;
        },
        -1.0f);
    auto nextStep = QKAndroidJavaCallback::ProxyCallback(
        [&](const std::string&) {
            ++delayed;
            if (std::this_thread::get_id() != mainThread) ++offMain;
        },
        0.0f);

    constexpr int kThreads = 4, kCalls = 50;
    std::atomic<int> running = kThreads;
    std::vector<std::thread> javaThreads;
    for (int t = 0; t < kThreads; ++t) {
        javaThreads.emplace_back([&, t] {
            for (int i = 0; i < kCalls; ++i) {
                atOnce->Invoke("OnCallback", {t * kCalls + i});
                nextStep->Invoke("OnCallback", {"call"});
            }
            --running;
        });
    }
    // The main loop keeps draining while the threads call.
    while (running > 0) harness.Step(1);
    for (std::thread& thread : javaThreads) thread.join();
    harness.Step(2);

    EXPECT_EQ(immediate, kThreads * kCalls);
    EXPECT_EQ(delayed, kThreads * kCalls);
    EXPECT_EQ(offMain, 0);
    Engine::JavaBridge::Reset();
}

} // namespace
