// The plugin set's bridge: a static call with a string and an int through a wrapper to a
// registered handler (goal: at most 2 us), and the hand-over of a callback that a Java thread
// calls until it has run on the main loop's next drain (the latency is reported).
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

#include "engine/java/JavaBridge.h"
#include "engine/java/JavaClassHandler.h"
#include "engine/runtime/Harness.h"
#include "platform/bridge/QKAndroidJavaCallback.h"
#include "platform/bridge/QKAndroidJavaSingletone.h"

namespace {

class QKBenchWrapper : public QKAndroidJavaSingletone<QKBenchWrapper> {
public:
    static constexpr const char* METHOD_PLAY = "QKBenchWrapperPlay";
};

// A Java class that takes the call and answers nothing, as a void method does.
class CountingClass final : public Engine::JavaClassHandler {
public:
    Engine::JavaValue CallStatic(const std::string&, const std::vector<Engine::JavaValue>& args) override {
        calls += static_cast<int>(args.size());
        return {};
    }
    int calls = 0;
};

void BM_BridgeCallStatic(benchmark::State& state) {
    Engine::Harness harness;
    auto handler = std::make_shared<CountingClass>();
    Engine::JavaBridge::RegisterClass("com.trandle.QKBenchWrapper.QKBenchWrapper", handler);
    for (auto _ : state) QKBenchWrapper::CallStatic(QKBenchWrapper::METHOD_PLAY, {"haptic", 104});
    benchmark::DoNotOptimize(handler->calls);
    Engine::JavaBridge::Reset();
}
BENCHMARK(BM_BridgeCallStatic);

void BM_ProxyDelivery(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    Engine::Harness harness;
    std::atomic<bool> delivered{false};
    Clock::time_point posted;
    auto proxy = QKAndroidJavaCallback::ProxyCallback([&](bool) { delivered.store(true, std::memory_order_release); }, -1.0f);

    // One Java thread that calls the proxy each time it is asked to.
    std::mutex mutex;
    std::condition_variable wake;
    int requests = 0;
    bool stop = false;
    std::thread java([&] {
        int served = 0;
        for (;;) {
            std::unique_lock<std::mutex> lock(mutex);
            wake.wait(lock, [&] { return stop || requests > served; });
            if (stop) return;
            ++served;
            posted = Clock::now();
            lock.unlock();
            proxy->Invoke("OnCallback", {true});
        }
    });

    Engine::MainThreadQueue& queue = harness.GetRuntime().MainThread();
    for (auto _ : state) {
        delivered.store(false, std::memory_order_relaxed);
        {
            std::lock_guard<std::mutex> lock(mutex);
            ++requests;
        }
        wake.notify_one();
        // The main loop drains until the call has been handed over and run.
        while (!delivered.load(std::memory_order_acquire)) queue.Drain();
        const auto ran = Clock::now();
        std::lock_guard<std::mutex> lock(mutex);
        state.SetIterationTime(std::chrono::duration<double>(ran - posted).count());
    }
    {
        std::lock_guard<std::mutex> lock(mutex);
        stop = true;
    }
    wake.notify_one();
    java.join();
    Engine::JavaBridge::Reset();
}
BENCHMARK(BM_ProxyDelivery)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace
