#include "world/DesireList.h"

#include "tests/FreshWorld.h"
#include "tests/WorldPrinting.h"

#include <cstdint>
#include <gtest/gtest.h>

namespace {

// Lists the desire with enough carriers right at its exit, so that its next
// update carries it off; the carriers are the pool's first buggies.
void readyToLeave(Desire& d, int firstBuggy) {
    // Radius 5 needs 25 carriers and radius 7 needs 35, so a test that sets the radius must do so
    // before this call, and two calls need ranges of buggies that do not overlap.
    int needed = static_cast<int>(d.radius * Desire::CARRIERS_PER_RADIUS);
    for (int i = firstBuggy; i < firstBuggy + needed; ++i) {
        Buggy& b = buggySwarm.buggies[i];
        b.desire = &d;
        b.carrying = true;
        d.addCarrier(&b);
    }
    d.setPosition(d.exitX, d.exitY);
}

// Leaves the second desire of a new game as the only one, sought by every buggy.
Desire* onlyDesire() {
    // Erasing here destroys the desire, so the swarm's pointer to it and those of the buggies must
    // go as well. Both lists are taken to run in the same order.
    desireList.desires.erase(desireList.desires.begin());
    buggySwarm.desires.erase(buggySwarm.desires.begin());
    Desire* last = desireList.desires[0].get();
    for (Buggy& b : buggySwarm.buggies) {
        b.desire = last;
    }
    return last;
}

// The two desires of a new game from seed, made to need 35 carriers and 25:
// the second, listed last, sets the threshold at 25.
struct TwoDesires {
    Desire* large;
    Desire* small;
};
TwoDesires largeThenSmall(std::uint32_t seed) {
    freshWorld(seed);
    TwoDesires two = {desireList.desires[0].get(), desireList.desires[1].get()};
    two.large->radius = 7;
    two.small->radius = 5;
    return two;
}

} // namespace

TEST(DesireList, TheThresholdIsWhatTheLastListedDesireNeeds) {
    struct Case {
        std::vector<float> radii;
        int threshold;
    };
    // Neither the sum nor the largest radius counts: 5, 5, 7, 5 gives 5 * 5 = 25, though the 7
    // alone would need 35.
    const Case cases[] = {
        {{}, 0}, {{5}, 25}, {{7}, 35}, {{7, 5}, 25}, {{5, 7}, 35}, {{5, 5, 7, 5}, 25},
    };
    for (const Case& c : cases) {
        freshWorld(10);
        desireList.desires.clear();
        for (float r : c.radii) {
            Desire* d = new Desire();
            d->radius = r;
            desireList.add(d);
        }
        EXPECT_EQ(desireList.threshold(), c.threshold) << c.radii.size() << " desires";
    }
}

TEST(DesireList, OneDesireLeavesPerFrameAndTheLastOneLosesTheGame) {
    auto [first, second] = largeThenSmall(11);
    readyToLeave(*first, 0);
    readyToLeave(*second, 100);
    float secondX = second->x;

    desireList.update(0.01f);
    ASSERT_EQ(desireList.desires.size(), 1u);
    EXPECT_EQ(desireList.desires[0].get(), second);
    // The second was not updated in that frame.
    EXPECT_EQ(second->x, secondX);
    EXPECT_FALSE(second->carriedOff) << *second;
    EXPECT_EQ(GameState, STATE_PLAYING);
    EXPECT_EQ(buggySwarm.desires, (std::vector<Desire*>{second}));

    desireList.update(0.01f);
    EXPECT_EQ(desireList.desires.size(), 0u);
    EXPECT_EQ(GameState, STATE_LOST);
    EXPECT_EQ(desireList.threshold(), 0);
    EXPECT_EQ(buggySwarm.desires.size(), 0u);
}

TEST(DesireList, ACarriedOffDesireHandsItsBuggiesOn) {
    freshWorld(12);
    Desire* gone = desireList.desires[0].get();
    Desire* left = desireList.desires[1].get();
    readyToLeave(*gone, 0);
    // Counted before the update, which destroys the desire. It is 25 or 35, so buggies 150 to 152
    // below are no carriers.
    int carriers = static_cast<int>(gone->carriers.size());
    // Two seekers of the leaving desire, and one of the other.
    Buggy& seeker = buggySwarm.buggies[150];
    seeker.desire = gone;
    seeker.setPosition(3, 4);
    buggySwarm.buggies[151].desire = gone;
    Buggy& bystander = buggySwarm.buggies[152];
    bystander.desire = left;
    bystander.setPosition(1, 2);

    desireList.update(0.01f);
    ASSERT_EQ(desireList.desires.size(), 1u);
    for (int i = 0; i < carriers; ++i) {
        const Buggy& b = buggySwarm.buggies[i];
        EXPECT_FALSE(b.carrying) << b;
        EXPECT_EQ(b.desire, left);
        // The field runs from -50 to 50 across and from 0 to 75 upwards; a former carrier must
        // land more than 5 units beyond one of its edges.
        EXPECT_TRUE(b.x < -55 || b.x > 55 || b.y < -5 || b.y > 80) << b.x << ", " << b.y;
    }
    // Seekers get the new desire where they stand.
    EXPECT_EQ(seeker.desire, left);
    EXPECT_EQ(seeker.x, 3);
    EXPECT_EQ(buggySwarm.buggies[151].desire, left);
    EXPECT_EQ(bystander.desire, left);
    EXPECT_EQ(bystander.x, 1);
    for (const Buggy& b : buggySwarm.buggies) {
        EXPECT_NE(b.desire, nullptr);
    }
}

TEST(DesireList, WhenTheLastDesireGoesItsBuggiesStandStill) {
    freshWorld(13);
    Desire* last = onlyDesire();
    readyToLeave(*last, 0);
    Buggy& seeker = buggySwarm.buggies[199];
    seeker.desire = last;
    seeker.setPosition(3, 4);

    desireList.update(0.01f);
    EXPECT_EQ(GameState, STATE_LOST);
    for (const Buggy& b : buggySwarm.buggies) {
        EXPECT_EQ(b.desire, nullptr);
    }
    // Carriers were put beyond the edges; the seeker stays where it was.
    EXPECT_TRUE(buggySwarm.buggies[0].x < -55 || buggySwarm.buggies[0].x > 55 ||
                buggySwarm.buggies[0].y < -5 || buggySwarm.buggies[0].y > 80)
        << buggySwarm.buggies[0];
    EXPECT_EQ(seeker.x, 3);
    // One second of play with no desire left: a buggy whose desire is null must stand still, and
    // the null must not be followed.
    for (int i = 0; i < 10; ++i) {
        stepWorld(0.1f);
    }
    EXPECT_EQ(seeker.x, 3);
    EXPECT_EQ(seeker.y, 4);
}

TEST(DesireList, TheThresholdJumpsWhenTheLastListedDesireLeaves) {
    Desire* small = largeThenSmall(14).small;
    readyToLeave(*small, 0);
    // 30 buggies on the field: above 25, at or below 35.
    for (int i = 30; i < 200; ++i) {
        buggySwarm.buggies[i].active = false;
    }
    buggySwarm.spawnTimer = -100;
    stepWorld(0.01f);
    EXPECT_EQ(desireList.threshold(), 35);
    EXPECT_EQ(GameState, STATE_PLAYING);
    stepWorld(0.01f);
    EXPECT_EQ(GameState, STATE_WON);
}

TEST(DesireList, DefeatWinsOverVictoryInTheSameFrame) {
    freshWorld(15);
    Desire* last = onlyDesire();
    last->radius = 5;
    readyToLeave(*last, 0);
    for (int i = 25; i < 200; ++i) {
        buggySwarm.buggies[i].active = false;
    }
    buggySwarm.spawnTimer = -100;
    // The updates are called singly to see the state between them. 25 active buggies meet the
    // threshold of 25, so the swarm declares victory; the list, updated last, overwrites that with
    // defeat when the desire leaves.
    buggySwarm.update(0.01f);
    EXPECT_EQ(GameState, STATE_WON);
    blower.update(0.01f);
    desireList.update(0.01f);
    EXPECT_EQ(GameState, STATE_LOST);
}
