#pragma once

#include "world/Buggy.h"

#include <vector>

class Blower;
class Desire;
class DesireList;

// Owns every buggy of the game. Brings blown-off buggies back one at a time,
// counts the ones on the field and declares victory when they fall to the
// threshold.
class BuggySwarm {
  public:
    static constexpr int BUGGY_COUNT = 200;

    BuggySwarm();
    // Carrier lists point into the pool, so it is never copied or moved.
    BuggySwarm(const BuggySwarm&) = delete;
    BuggySwarm& operator=(const BuggySwarm&) = delete;

    void update(float dt);
    void draw() const;
    void scatter();
    void registerDesire(Desire* d);
    // Hands the buggies of a desire just carried off on to the desires left in list.
    void reassignFrom(const Desire* removed, const DesireList& list);
    // Marks the buggies inside the triangle (apex, right corner, left corner)
    // as blown, each pushed away from the source blower.
    void applyAirCone(const float triangle[3][2], const Blower& source);

    // Filled once at construction and never resized, so pointers into it stay valid.
    std::vector<Buggy> buggies;
    // The live desires, in order of registration; the desire list owns them.
    std::vector<Desire*> desires;
    float spawnTimer = 0;
    float voiceTimer = 0;
    int activeCount = 0;
};
