#include "world/WorldObjects.h"

// One source file, so that the order of construction is the order written.
BuggySwarm buggySwarm;
DesireList desireList;
Blower blower;
StatusDisplay statusDisplay;
