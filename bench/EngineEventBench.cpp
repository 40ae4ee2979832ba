// Subscribing and unsubscribing many handlers on one event, the load of a match whose every
// piece listens to the sphere. The time per handler should not grow with the count; the floor
// is the same delegates pushed into and popped from a plain vector.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <vector>

#include "engine/core/Event.h"

namespace {

struct Piece {
    int hits = 0;
    void OnTurn(float) { ++hits; }
};

using TurnEvent = Engine::Event<float>;

void PerHandler(benchmark::State& state) {
    state.counters["time_per_handler"] =
        benchmark::Counter(static_cast<double>(state.range(0)),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// N member handlers subscribed, then unsubscribed oldest first.
void BM_EventSubscribe(benchmark::State& state) {
    const auto count = static_cast<std::size_t>(state.range(0));
    std::vector<Piece> pieces(count);
    for (auto _ : state) {
        TurnEvent event;
        for (Piece& piece : pieces) event += {&piece, &Piece::OnTurn};
        benchmark::DoNotOptimize(event.Count());
        for (Piece& piece : pieces) event -= {&piece, &Piece::OnTurn};
        benchmark::DoNotOptimize(event.Count());
    }
    PerHandler(state);
}
BENCHMARK(BM_EventSubscribe)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond);

// The floor: the same delegates only stored, then dropped oldest first as the event drops
// them, and the list released.
void BM_EventSubscribeFloor(benchmark::State& state) {
    const auto count = static_cast<std::size_t>(state.range(0));
    std::vector<Piece> pieces(count);
    for (auto _ : state) {
        std::vector<TurnEvent::DelegateType> list;
        for (Piece& piece : pieces) list.emplace_back(&piece, &Piece::OnTurn);
        benchmark::DoNotOptimize(list.data());
        for (TurnEvent::DelegateType& handler : list) {
            handler = TurnEvent::DelegateType();
            benchmark::ClobberMemory();
        }
        list.clear();
    }
    PerHandler(state);
}
BENCHMARK(BM_EventSubscribeFloor)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond);

// One raise over 10,000 handlers, with nothing changed since the last raise.
void BM_EventRaise(benchmark::State& state) {
    const auto count = static_cast<std::size_t>(state.range(0));
    std::vector<Piece> pieces(count);
    TurnEvent event;
    for (Piece& piece : pieces) event += {&piece, &Piece::OnTurn};
    for (auto _ : state) event(0.5f);
    benchmark::DoNotOptimize(pieces.data());
    PerHandler(state);
}
BENCHMARK(BM_EventRaise)->Arg(10000)->Unit(benchmark::kMicrosecond);

} // namespace
