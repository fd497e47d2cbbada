#pragma once

#include "app/FrameClock.h"
#include "app/GameState.h"
#include "world/Blower.h"
#include "world/BuggySwarm.h"
#include "world/DesireList.h"
#include "world/WorldObjects.h"

#include <cstdint>

// The game's global objects are built once per process; tests and benchmarks
// that want a new game build them again in place, in the game's own order,
// from a known state of the generator. The game's set-up then puts the
// blower at the bottom centre, and play begins.
// A clock that stands still: each step is given its frame time.
inline std::uint32_t stoppedClock() {
    return 0;
}

inline void freshWorld(std::uint32_t seed) {
    FrameClock::readMilliseconds = stoppedClock;
    rebuildWorld(seed);
    blower.moveTo(0, 0);
    GameState = STATE_PLAYING;
}

// One frame of the world, by the frame clock's own update.
inline void stepWorld(float dt) {
    FrameClock* clock = FrameClock::instance();
    clock->frameStep = dt;
    clock->update();
}
