#include "world/BuggySwarm.h"

#include "tests/FreshWorld.h"
#include "tests/WorldPrinting.h"
#include "world/Desire.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

namespace {

bool beyondAnEdge(const Buggy& b) {
    return b.x < -55 || b.x > 55 || b.y < -5 || b.y > 80;
}

// Makes the last listed desire the small kind, so the threshold is 25.
void smallLastDesire() {
    desireList.desires.back()->radius = 5;
}

} // namespace

TEST(BuggySwarm, StartsWithTwoHundredBuggiesBeyondTheEdgesSeekingTheTwoDesires) {
    freshWorld(1);
    ASSERT_EQ(buggySwarm.buggies.size(), 200u);
    ASSERT_EQ(desireList.desires.size(), 2u);
    Desire* first = desireList.desires[0].get();
    Desire* second = desireList.desires[1].get();
    EXPECT_EQ(buggySwarm.desires, (std::vector<Desire*>{first, second}));
    int seekingFirst = 0;
    for (const Buggy& b : buggySwarm.buggies) {
        EXPECT_TRUE(b.active) << b;
        EXPECT_FALSE(b.carrying) << b;
        EXPECT_TRUE(beyondAnEdge(b)) << b.x << ", " << b.y;
        ASSERT_TRUE(b.desire == first || b.desire == second) << b << ", desire " << b.desire;
        seekingFirst += b.desire == first;
    }
    // Each buggy drew one of the two with the same chance.
    EXPECT_GT(seekingFirst, 70);
    EXPECT_LT(seekingFirst, 130);
    for (const auto& d : desireList.desires) {
        EXPECT_GE(d->x, -20);
        EXPECT_LT(d->x, 20);
        EXPECT_GE(d->y, 30);
        EXPECT_LT(d->y, 60);
    }
}

TEST(BuggySwarm, BringsBackOneBuggyAtOnceAndTheNextHalfASecondLater) {
    freshWorld(2);
    for (int i = 0; i < 10; ++i) {
        buggySwarm.update(0.125f);
    }
    EXPECT_EQ(buggySwarm.spawnTimer, 1.25f);

    // Buggy 5 is about to be blown over the right-hand bound; buggy 9 is gone already.
    Buggy& flier = buggySwarm.buggies[5];
    flier.setPosition(54.9f, 30);
    flier.blown = true;
    flier.blownTime = 1;
    flier.pushX = 1;
    flier.pushY = 0;
    flier.pushStrength = 10;
    buggySwarm.buggies[9].active = false;
    buggySwarm.buggies[9].setPosition(0, 30);

    // Slot 9 comes back at once, beyond an edge, and is not counted; the flier
    // leaves the field in this frame but still counts.
    buggySwarm.update(0.125f);
    EXPECT_FALSE(flier.active) << flier;
    EXPECT_TRUE(buggySwarm.buggies[9].active) << buggySwarm.buggies[9];
    EXPECT_TRUE(beyondAnEdge(buggySwarm.buggies[9])) << buggySwarm.buggies[9];
    EXPECT_EQ(buggySwarm.activeCount, 199);
    EXPECT_EQ(buggySwarm.spawnTimer, 0);

    // The flier waits for half a second to gather.
    const int counts[] = {199, 199, 199, 199};
    for (int i = 0; i < 4; ++i) {
        EXPECT_FALSE(flier.active) << "frame " << i;
        buggySwarm.update(0.125f);
        EXPECT_EQ(buggySwarm.activeCount, counts[i]);
    }
    EXPECT_TRUE(flier.active) << flier;
    EXPECT_TRUE(beyondAnEdge(flier)) << flier;
    buggySwarm.update(0.125f);
    EXPECT_EQ(buggySwarm.activeCount, 200);
}

TEST(BuggySwarm, WinsWhenTheActiveCountFallsToTheThreshold) {
    struct Case {
        int active;
        int state;
    };
    const Case cases[] = {{26, STATE_PLAYING}, {25, STATE_WON}, {0, STATE_WON}};
    for (const Case& c : cases) {
        freshWorld(3);
        smallLastDesire();
        for (int i = c.active; i < 200; ++i) {
            buggySwarm.buggies[i].active = false;
        }
        // No half second has gathered, so nobody comes back in this frame.
        buggySwarm.update(0.01f);
        EXPECT_EQ(buggySwarm.activeCount, c.active);
        EXPECT_EQ(GameState, c.state) << c.active << " active";
    }

    // The test does not look at the state: a lost game can still turn won.
    freshWorld(3);
    smallLastDesire();
    GameState = STATE_LOST;
    for (int i = 20; i < 200; ++i) {
        buggySwarm.buggies[i].active = false;
    }
    buggySwarm.update(0.01f);
    EXPECT_EQ(GameState, STATE_WON);
}

TEST(BuggySwarm, ScatterDropsEveryBuggyOnAWholeSpotOfTheField) {
    freshWorld(4);
    Desire* d = desireList.desires[0].get();
    // Three carriers, one of them also bound elsewhere since, and an inactive buggy.
    for (int i = 0; i < 3; ++i) {
        Buggy& b = buggySwarm.buggies[i];
        b.setDesire(d);
        b.setPosition(d->x, d->y);
        b.update(0.01f);
        ASSERT_TRUE(b.carrying) << b;
    }
    buggySwarm.buggies[2].setDesire(desireList.desires[1].get());
    buggySwarm.buggies[7].active = false;
    buggySwarm.buggies[8].blown = true;

    buggySwarm.scatter();
    // The stale entry stays on the list; the two true carriers were taken off it.
    EXPECT_EQ(d->carriers, (std::vector<Buggy*>{&buggySwarm.buggies[2]}));
    for (const Buggy& b : buggySwarm.buggies) {
        EXPECT_FALSE(b.carrying) << b;
        EXPECT_EQ(b.x, std::floor(b.x));
        EXPECT_EQ(b.y, std::floor(b.y));
        EXPECT_GE(b.x, -50);
        EXPECT_LE(b.x, 49);
        EXPECT_GE(b.y, 0);
        EXPECT_LE(b.y, 74);
        EXPECT_EQ(b.restX, b.x);
    }
    EXPECT_FALSE(buggySwarm.buggies[7].active) << buggySwarm.buggies[7];
    EXPECT_TRUE(buggySwarm.buggies[8].blown) << buggySwarm.buggies[8];
    EXPECT_EQ(buggySwarm.buggies[0].desire, d);
}

TEST(BuggySwarm, ANewDesireIsDrawnAfreshByEveryBuggy) {
    freshWorld(5);
    Desire* d = desireList.desires[0].get();
    for (Buggy& b : buggySwarm.buggies) {
        b.setDesire(d);
        b.carrying = true;
        d->addCarrier(&b);
    }
    Desire* third = new Desire();
    desireList.add(third);
    buggySwarm.registerDesire(third);

    ASSERT_EQ(buggySwarm.desires.size(), 3u);
    EXPECT_EQ(buggySwarm.desires[2], third);
    int counts[3] = {0, 0, 0};
    for (const Buggy& b : buggySwarm.buggies) {
        auto at = std::find(buggySwarm.desires.begin(), buggySwarm.desires.end(), b.desire);
        ASSERT_NE(at, buggySwarm.desires.end());
        int index = static_cast<int>(at - buggySwarm.desires.begin());
        ++counts[index];
        // Only those that drew their old desire again still carry it.
        EXPECT_EQ(b.carrying, b.desire == d);
    }
    for (int count : counts) {
        EXPECT_GT(count, 40);
    }
    // Whoever left keeps its entry on the old desire's list.
    EXPECT_EQ(d->carriers.size(), 200u);
}

TEST(BuggySwarm, CallsOutEveryFiveToFifteenSeconds) {
    freshWorld(6);
    buggySwarm.update(0.1f);
    float first = buggySwarm.voiceTimer;
    EXPECT_GE(first, 5);
    EXPECT_LT(first, 15);
    buggySwarm.update(0.1f);
    EXPECT_FLOAT_EQ(buggySwarm.voiceTimer, first - 0.1f);
    buggySwarm.voiceTimer = 0.05f;
    buggySwarm.update(0.1f);
    EXPECT_GE(buggySwarm.voiceTimer, 5);
}
