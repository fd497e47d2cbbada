#pragma once

#include "app/GameState.h"
#include "world/WorldObjects.h"

#include <cstdint>

// The game's global objects are built once per process; tests and benchmarks
// that want a new game build them again in place, in the game's own order,
// from a known state of the generator. The game's set-up then puts the
// blower at the bottom centre, and play begins.
inline void freshWorld(std::uint32_t seed) {
    rebuildWorld(seed);
    blower.moveTo(0, 0);
    GameState = STATE_PLAYING;
}

// One frame of the world, in the order the frame clock runs it.
inline void stepWorld(float dt) {
    buggySwarm.update(dt);
    blower.update(dt);
    desireList.update(dt);
}
