#include "replay/WorldDigest.h"
#include "support/Random.h"
#include "tests/FreshWorld.h"
#include "world/Desire.h"
#include "world/DesireList.h"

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

// The game's world with its swarm grown to count buggies, each seeking one
// of the desires, a second into play.
void largerGameUnderWay(int count) {
    freshWorld(7);
    // Nothing carries anything yet, so the pool may still move.
    std::vector<Buggy>& pool = buggySwarm.buggies;
    pool.reserve(static_cast<std::size_t>(count));
    int desires = static_cast<int>(buggySwarm.desires.size());
    while (static_cast<int>(pool.size()) < count) {
        pool.emplace_back();
        pool.back().respawnAtEdge();
        pool.back().setDesire(buggySwarm.desires[randomInt(desires)]);
    }
    for (int i = 0; i < 60; ++i) {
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

// Whether a frame of the world grows with the swarm in proportion.
void OneFrameOfALargerWorld(benchmark::State& state) {
    int count = static_cast<int>(state.range(0));
    largerGameUnderWay(count);
    for (auto _ : state) {
        stepWorld(FRAME_TIME);
        if (GameState != STATE_PLAYING) {
            state.PauseTiming();
            largerGameUnderWay(count);
            state.ResumeTiming();
        }
    }
    state.counters["buggies"] = count;
}
BENCHMARK(OneFrameOfALargerWorld)->Arg(200)->Arg(2000)->Arg(20000);

// The game a few seconds in with count desires, dropped at random over the
// field as right clicks drop them, and a second more for the buggies to go
// to them; beyond the list's bound too, which no click reaches.
void gameWithDesires(int count) {
    gameUnderWay();
    while (static_cast<int>(desireList.desires.size()) < count) {
        Desire* d = new Desire();
        d->setPosition(randomFloat(-50, 50), randomFloat(0, 75));
        desireList.add(d);
        buggySwarm.registerDesire(d);
    }
    for (int i = 0; i < 60; ++i) {
        stepWorld(FRAME_TIME);
    }
}

// The digest of the world that a recording checks, and that a check of
// one computes: linear in the desires.
void TheWorldDigest(benchmark::State& state) {
    int count = static_cast<int>(state.range(0));
    gameWithDesires(count);
    for (auto _ : state) {
        benchmark::DoNotOptimize(worldDigest());
    }
    state.counters["desires"] = static_cast<double>(desireList.desires.size());
}
BENCHMARK(TheWorldDigest)->Arg(10)->Arg(1000)->Arg(static_cast<int>(DesireList::MAX_DESIRES));

void TheAirConeAlone(benchmark::State& state) {
    gameUnderWay();
    for (auto _ : state) {
        blower.update(FRAME_TIME);
        benchmark::DoNotOptimize(buggySwarm.buggies.data());
    }
}
BENCHMARK(TheAirConeAlone);

} // namespace
