#pragma once

#include "world/Blower.h"
#include "world/Buggy.h"
#include "world/BuggySwarm.h"
#include "world/Desire.h"
#include "world/DesireList.h"

#include <cstdint>

// One number for the exact state of the game's world: every field of every
// buggy, desire and the blower, bit for bit, with the links between them as
// positions in their lists, the random source and the game state. Two games
// that agree on it are in the same world; it reads the same on every
// platform, since nothing of the memory layout or of addresses goes in.
std::uint64_t worldDigest();

// The fields of each of the world's classes, in the order the digest takes
// them: the one list of what it holds of each object, which the tests hold
// to the members each class has.
template <class Visit> void forEachField(const Buggy& b, Visit&& visit) {
    visit(b.desire);
    visit(b.x);
    visit(b.y);
    visit(b.restX);
    visit(b.restY);
    visit(b.carryOffsetX);
    visit(b.carryOffsetY);
    visit(b.baseOffsetX);
    visit(b.baseOffsetY);
    visit(b.pushX);
    visit(b.pushY);
    visit(b.pushStrength);
    visit(b.blownTime);
    visit(b.calmTime);
    visit(b.frameInterval);
    visit(b.frameTime);
    visit(b.heading);
    visit(b.carrying);
    visit(b.blown);
    visit(b.active);
    visit(b.frame);
}

template <class Visit> void forEachField(const Desire& d, Visit&& visit) {
    visit(d.radius);
    visit(d.x);
    visit(d.y);
    visit(d.targetX);
    visit(d.targetY);
    visit(d.exitX);
    visit(d.exitY);
    visit(d.kind);
    visit(d.carriedOff);
    visit(d.carriers);
}

template <class Visit> void forEachField(const BuggySwarm& swarm, Visit&& visit) {
    visit(swarm.buggies);
    visit(swarm.desires);
    visit(swarm.spawnTimer);
    visit(swarm.voiceTimer);
    visit(swarm.activeCount);
}

template <class Visit> void forEachField(const DesireList& list, Visit&& visit) {
    visit(list.desires);
}

template <class Visit> void forEachField(const Blower& blower, Visit&& visit) {
    visit(blower.turning);
    visit(blower.grabAngle);
    visit(blower.savedPointerX);
    visit(blower.savedPointerY);
    visit(blower.x);
    visit(blower.y);
    visit(blower.angle);
}
