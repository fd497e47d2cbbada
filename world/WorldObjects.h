#pragma once

#include <cstdint>

// The game world's global objects, constructed before main in this order
// (WorldObjects.cpp). Only their names are declared here: a source that
// uses one includes its class's header, so a change to one class rebuilds
// only the sources that use it.
class BuggySwarm;
class DesireList;
class Blower;
class StatusDisplay;

extern BuggySwarm buggySwarm;
extern DesireList desireList;
extern Blower blower;
extern StatusDisplay statusDisplay;

// Builds the swarm, the desires and the blower again in place, in the order
// of construction, with the random source started from seed: a game that can
// be replayed.
void rebuildWorld(std::uint32_t seed);
