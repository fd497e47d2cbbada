#include "world/BuggySwarm.h"

void BuggySwarm::update(float) {}
void BuggySwarm::draw() {}
