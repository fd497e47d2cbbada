#include "world/WorldObjects.h"

#include "render/StatusDisplay.h"
#include "support/Random.h"
#include "world/Blower.h"
#include "world/BuggySwarm.h"
#include "world/DesireList.h"

#include <new>

// One source file, so that the order of construction is the order written.
BuggySwarm buggySwarm;
DesireList desireList;
Blower blower;
StatusDisplay statusDisplay;

void rebuildWorld(std::uint32_t seed) {
    // The desires point into the swarm, so they go first, as they do at exit.
    desireList.~DesireList();
    buggySwarm.~BuggySwarm();
    blower.~Blower();
    setRandomState(seed);
    new (&buggySwarm) BuggySwarm();
    new (&desireList) DesireList();
    new (&blower) Blower();
}
