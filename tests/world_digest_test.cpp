#include "replay/WorldDigest.h"

#include "tests/FreshWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

// Where each field of object lies that the digest's list visits.
template <class T> std::vector<const void*> visited(const T& object) {
    std::vector<const void*> fields;
    forEachField(object, [&fields](const auto& field) { fields.push_back(&field); });
    std::sort(fields.begin(), fields.end());
    return fields;
}

std::vector<const void*> sorted(std::vector<const void*> fields) {
    std::sort(fields.begin(), fields.end());
    return fields;
}

} // namespace

// Each binding names every data member of its class, in the order they are
// declared: one added to the class stops this test from compiling until it
// is named here, and then fails it until the digest's list takes it too.
// The list must visit each member once, and nothing else.
TEST(WorldDigest, VisitsEveryFieldOfTheWorldsObjects) {
    freshWorld(51);
    const Buggy& buggy = buggySwarm.buggies.front();
    const auto& [desire, x, y, restX, restY, carryOffsetX, carryOffsetY, baseOffsetX, baseOffsetY,
                 carrying, blown, pushX, pushY, pushStrength, active, blownTime, calmTime,
                 frameInterval, frameTime, frame, heading] = buggy;
    EXPECT_EQ(visited(buggy), sorted({&desire,
                                      &x,
                                      &y,
                                      &restX,
                                      &restY,
                                      &carryOffsetX,
                                      &carryOffsetY,
                                      &baseOffsetX,
                                      &baseOffsetY,
                                      &carrying,
                                      &blown,
                                      &pushX,
                                      &pushY,
                                      &pushStrength,
                                      &active,
                                      &blownTime,
                                      &calmTime,
                                      &frameInterval,
                                      &frameTime,
                                      &frame,
                                      &heading}));

    const Desire& desireObject = *desireList.desires.front();
    const auto& [radius, desireX, desireY, kind, carriedOff, targetX, targetY, exitX, exitY,
                 carriers] = desireObject;
    EXPECT_EQ(visited(desireObject), sorted({&radius, &desireX, &desireY, &kind, &carriedOff,
                                             &targetX, &targetY, &exitX, &exitY, &carriers}));

    const auto& [turning, grabAngle, savedPointerX, savedPointerY, blowerX, blowerY, angle] =
        blower;
    EXPECT_EQ(visited(blower), sorted({&turning, &grabAngle, &savedPointerX, &savedPointerY,
                                       &blowerX, &blowerY, &angle}));

    const auto& [buggies, desires, spawnTimer, voiceTimer, activeCount] = buggySwarm;
    EXPECT_EQ(visited(buggySwarm),
              sorted({&buggies, &desires, &spawnTimer, &voiceTimer, &activeCount}));

    const auto& [listed] = desireList;
    EXPECT_EQ(visited(desireList), sorted({&listed}));
}

// What the list visits is what the digest reads: a change to any one
// field of the world moves it.
TEST(WorldDigest, MovesWithAnyFieldOfTheWorld) {
    freshWorld(52);
    const std::uint64_t start = worldDigest();
    struct Case {
        const char* field;
        void (*change)();
    };
    const Case cases[] = {
        {"a buggy's heading", [] { buggySwarm.buggies[7].heading += 1; }},
        {"a buggy's walk frame", [] { buggySwarm.buggies[7].frame += 1; }},
        {"a buggy's desire", [] { buggySwarm.buggies[7].desire = nullptr; }},
        {"a desire's exit", [] { desireList.desires.back()->exitY += 1; }},
        {"a desire's carriers", [] { desireList.desires.back()->carriers.push_back(nullptr); }},
        {"the swarm's voice timer", [] { buggySwarm.voiceTimer += 1; }},
        {"the blower's saved pointer", [] { blower.savedPointerY += 1; }},
        {"the game state", [] { GameState = STATE_LOST; }},
    };
    for (const Case& c : cases) {
        freshWorld(52);
        ASSERT_EQ(worldDigest(), start);
        c.change();
        EXPECT_NE(worldDigest(), start) << c.field;
    }
}
