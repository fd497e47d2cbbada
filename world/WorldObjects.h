#pragma once

#include "render/StatusDisplay.h"
#include "world/Blower.h"
#include "world/BuggySwarm.h"
#include "world/DesireList.h"

// The game world's global objects, constructed before main in this order.
extern BuggySwarm buggySwarm;
extern DesireList desireList;
extern Blower blower;
extern StatusDisplay statusDisplay;
