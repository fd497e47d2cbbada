#pragma once

#include "render/StatusDisplay.h"
#include "world/Blower.h"
#include "world/BuggySwarm.h"
#include "world/DesireList.h"

#include <cstdint>

// The game world's global objects, constructed before main in this order.
extern BuggySwarm buggySwarm;
extern DesireList desireList;
extern Blower blower;
extern StatusDisplay statusDisplay;

// Builds the swarm, the desires and the blower again in place, in the order
// of construction, with the random source started from seed: a game that can
// be replayed.
void rebuildWorld(std::uint32_t seed);
