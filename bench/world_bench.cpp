#include "tests/FreshWorld.h"

#include <benchmark/benchmark.h>

namespace {

constexpr float FRAME_TIME = 1.0f / 60;

// A game a few seconds in, with the buggies spread over the field and
// gathering at the desires.
void gameUnderWay() {
    freshWorld(7);
    for (int i = 0; i < 5 * 60; ++i) {
        stepWorld(FRAME_TIME);
    }
}

void OneFrameOfTheWorld(benchmark::State& state) {
    gameUnderWay();
    for (auto _ : state) {
        stepWorld(FRAME_TIME);
        // A game that has ended would time a different world: start again.
        if (GameState != STATE_PLAYING) {
            state.PauseTiming();
            gameUnderWay();
            state.ResumeTiming();
        }
    }
    state.counters["buggies"] = BuggySwarm::BUGGY_COUNT;
}
BENCHMARK(OneFrameOfTheWorld);

void TheAirConeAlone(benchmark::State& state) {
    gameUnderWay();
    for (auto _ : state) {
        blower.update(FRAME_TIME);
        benchmark::DoNotOptimize(buggySwarm.buggies.data());
    }
}
BENCHMARK(TheAirConeAlone);

} // namespace
