#include "world/Buggy.h"

#include "support/Random.h"
#include "tests/WorldPrinting.h"
#include "world/Desire.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

// A buggy bound to a desire, both standing alone, from a known generator state.
struct Scene {
    Desire desire;
    Buggy buggy;

    Scene(float desireX, float desireY, float radius) {
        desire.setPosition(desireX, desireY);
        desire.radius = radius;
        buggy.setDesire(&desire);
    }
};

Scene makeScene(float desireX = 0, float desireY = 0, float radius = 5) {
    setRandomState(1234);
    return Scene(desireX, desireY, radius);
}

} // namespace

TEST(Buggy, AttachesWithinTheRadiusAndWalksBeyondIt) {
    // An attached buggy turns to face the centre: its picture faces +y at a
    // heading of 0, and a heading turns it counter-clockwise.
    struct Case {
        float x, y;
        bool attaches;
        float heading;
    };
    const Case cases[] = {
        {5, 0, true, 90},
        // The centre lies at atan(4 / 3) = 53.1301 degrees below -x.
        {3, 4, true, 143.130102f},
        {0, -4.5f, true, 0},
        {std::nextafter(5.0f, 6.0f), 0, false, 0},
        {0, std::nextafter(-5.0f, -6.0f), false, 0},
        {30, 40, false, 0},
    };
    for (const Case& c : cases) {
        Scene s = makeScene();
        s.buggy.setPosition(c.x, c.y);
        s.buggy.update(0.05f);
        EXPECT_EQ(s.buggy.carrying, c.attaches) << c.x << ", " << c.y;
        if (c.attaches) {
            // It stays put and remembers the way to the centre.
            EXPECT_EQ(s.buggy.x, c.x);
            EXPECT_EQ(s.buggy.y, c.y);
            EXPECT_EQ(s.buggy.baseOffsetX, -c.x);
            EXPECT_EQ(s.buggy.baseOffsetY, -c.y);
            EXPECT_EQ(s.buggy.carryOffsetX, -c.x);
            EXPECT_FLOAT_EQ(s.buggy.heading, c.heading);
            ASSERT_EQ(s.desire.carriers.size(), 1u);
            EXPECT_EQ(s.desire.carriers[0], &s.buggy);
        } else {
            EXPECT_NE(s.buggy.x, c.x);
            EXPECT_EQ(s.buggy.restX, s.buggy.x);
            EXPECT_EQ(s.buggy.restY, s.buggy.y);
            EXPECT_EQ(s.desire.carriers.size(), 0u) << c.x << ", " << c.y;
        }
    }
}

TEST(Buggy, WalkStepsSpreadEvenlyAroundADriftTowardsTheDesire) {
    // The desire lies along (0.6, 0.8) from the buggy; with dt 0.05 each axis
    // of a step lies in [0.5 c - 2.5, 0.5 c + 2.5).
    double sumX = 0, sumY = 0;
    double lowX = 1e9, highX = -1e9;
    const int steps = 5000;
    Scene s = makeScene(30, 40, 5);
    for (int i = 0; i < steps; ++i) {
        s.buggy.setPosition(0, 0);
        s.buggy.update(0.05f);
        double dx = s.buggy.x, dy = s.buggy.y;
        EXPECT_GE(dx, 0.3 - 2.5);
        EXPECT_LT(dx, 0.3 + 2.5);
        EXPECT_GE(dy, 0.4 - 2.5);
        EXPECT_LT(dy, 0.4 + 2.5);
        // Its picture, which faces +y, turned by its heading faces along the
        // step, to within a thousandth of a degree.
        double heading = s.buggy.heading * M_PI / 180, length = std::hypot(dx, dy);
        EXPECT_NEAR(-std::sin(heading), dx / length, 2e-5) << s.buggy;
        EXPECT_NEAR(std::cos(heading), dy / length, 2e-5) << s.buggy;
        sumX += dx;
        sumY += dy;
        lowX = std::min(lowX, dx);
        highX = std::max(highX, dx);
    }
    // The spread covers the full range. Its middle lies a little short of the
    // drift of half a unit per step: the generator's plain remainders favour
    // small values (mean fraction 0.4694046875 instead of 0.49995).
    const double lean = 0.5 * (10 * 0.4694046875 - 5);
    EXPECT_NEAR(sumX / steps, 0.3 + lean, 0.06);
    EXPECT_NEAR(sumY / steps, 0.4 + lean, 0.06);
    EXPECT_LT(lowX, 0.3 - 2.4);
    EXPECT_GT(highX, 0.3 + 2.4);
}

TEST(Buggy, AFreeBuggyShiversInPlaceForHalfASecondThenFlies) {
    Scene s = makeScene(0, 60, 5);
    s.buggy.setPosition(10, 10);
    s.buggy.blown = true;
    s.buggy.pushX = 0.6f;
    s.buggy.pushY = -0.8f;
    s.buggy.pushStrength = 20;
    // Four frames add up to 0.48 s: shivering only, never more than 0.2 away.
    for (int i = 0; i < 4; ++i) {
        s.buggy.update(0.12f);
        EXPECT_GE(s.buggy.x, 9.8f);
        EXPECT_LT(s.buggy.x, 10.2f);
        EXPECT_GE(s.buggy.y, 9.8f);
        EXPECT_LT(s.buggy.y, 10.2f);
        EXPECT_EQ(s.buggy.restX, 10);
        EXPECT_EQ(s.buggy.restY, 10);
    }
    // The fifth reaches 0.6 s: it flies from its shivered spot along the push.
    float fromX = s.buggy.x, fromY = s.buggy.y;
    s.buggy.update(0.12f);
    EXPECT_FLOAT_EQ(s.buggy.x, fromX + 0.6f * 20 * 0.12f);
    EXPECT_FLOAT_EQ(s.buggy.y, fromY - 0.8f * 20 * 0.12f);
    EXPECT_EQ(s.buggy.restX, s.buggy.x);
    // Along the push, 53.1301 degrees below +x.
    EXPECT_FLOAT_EQ(s.buggy.heading, 216.869898f);
    EXPECT_TRUE(s.buggy.active) << s.buggy;
}

TEST(Buggy, ACarrierShiversOnItsDesireThenLetsGoWhereItWasDrawn) {
    Scene s = makeScene(0, 0, 5);
    s.buggy.setPosition(3, 4);
    s.buggy.update(0.01f);
    ASSERT_TRUE(s.buggy.carrying) << s.buggy;
    // The desire moves on after the attach; the buggy rides along at its offset.
    s.desire.setPosition(10, 20);
    s.buggy.blown = true;
    s.buggy.update(0.25f);
    s.buggy.update(0.24f);
    EXPECT_TRUE(s.buggy.carrying) << s.buggy;
    EXPECT_NEAR(s.buggy.carryOffsetX, -3, 0.2);
    EXPECT_NEAR(s.buggy.carryOffsetY, -4, 0.2);
    EXPECT_EQ(s.buggy.baseOffsetX, -3);
    EXPECT_EQ(s.buggy.x, 3);
    float drawnX = s.buggy.drawnX(), drawnY = s.buggy.drawnY();
    EXPECT_NE(drawnX, 13);

    // At 0.5 s it lets go, in place, without flying in that frame.
    s.buggy.update(0.01f);
    EXPECT_FALSE(s.buggy.carrying) << s.buggy;
    EXPECT_EQ(s.buggy.desire, &s.desire);
    EXPECT_EQ(s.buggy.x, drawnX);
    EXPECT_EQ(s.buggy.y, drawnY);
    EXPECT_EQ(s.desire.carriers.size(), 0u);
}

TEST(Buggy, TheFlightBoundsAreStrict) {
    struct Case {
        float x, y;
        bool active;
    };
    const Case cases[] = {
        {55, 0, true},
        {-55, 0, true},
        {0, 80, true},
        {0, -5, true},
        {std::nextafter(55.0f, 60.0f), 0, false},
        {std::nextafter(-55.0f, -60.0f), 0, false},
        {0, std::nextafter(80.0f, 90.0f), false},
        {0, std::nextafter(-5.0f, -10.0f), false},
    };
    for (const Case& c : cases) {
        Scene s = makeScene(0, 40, 5);
        s.buggy.setPosition(c.x, c.y);
        s.buggy.blown = true;
        s.buggy.blownTime = 0.5f;
        s.buggy.pushX = 1;
        s.buggy.pushStrength = 30;
        // A frame of no time: the buggy flies nowhere and the bound is tested where it is.
        s.buggy.update(0);
        EXPECT_EQ(s.buggy.x, c.x);
        EXPECT_EQ(s.buggy.active, c.active) << c.x << ", " << c.y;
    }
}

TEST(Buggy, OnlyFlyingTestsTheBounds) {
    // Every spot beyond an edge lies outside the flight bounds, yet a buggy
    // walking in from there stays active.
    for (std::uint32_t seed = 0; seed < 200; ++seed) {
        Scene s = makeScene(0, 40, 5);
        setRandomState(seed);
        s.buggy.respawnAtEdge();
        EXPECT_TRUE(s.buggy.x < -55 || s.buggy.x > 55 || s.buggy.y < -5 || s.buggy.y > 80)
            << s.buggy.x << ", " << s.buggy.y;
        EXPECT_EQ(s.buggy.restX, s.buggy.x);
        s.buggy.update(0.1f);
        EXPECT_TRUE(s.buggy.active) << s.buggy;
    }
}

TEST(Buggy, CalmTimeAddsUpAcrossSpellsOutsideTheCone) {
    Scene s = makeScene(0, 60, 5);
    s.buggy.setPosition(0, 10);
    s.buggy.pushX = 1;
    s.buggy.pushStrength = 10;
    auto frame = [&](bool blown, float dt) {
        s.buggy.blown = blown;
        s.buggy.update(dt);
    };
    frame(true, 0.3f);
    frame(true, 0.3f); // 0.6 s blown: it flies
    frame(false, 0.3f);
    frame(false, 0.3f); // 0.6 s calm, not yet enough
    EXPECT_FLOAT_EQ(s.buggy.calmTime, 0.6f);

    // Caught again before the calm-down is over: it flies at once.
    float before = s.buggy.x;
    frame(true, 0.1f);
    EXPECT_FLOAT_EQ(s.buggy.x, before + 1.0f);
    EXPECT_FLOAT_EQ(s.buggy.calmTime, 0.6f);

    // The next spell adds to the first and the buggy forgets.
    frame(false, 0.2f);
    EXPECT_GT(s.buggy.blownTime, 0);
    frame(false, 0.2f);
    EXPECT_EQ(s.buggy.blownTime, 0);
    EXPECT_EQ(s.buggy.calmTime, 0);

    // So the next catch starts with a shiver again.
    float restX = s.buggy.restX;
    frame(true, 0.1f);
    EXPECT_EQ(s.buggy.restX, restX);
    EXPECT_NEAR(s.buggy.x, restX, 0.2);
}

TEST(Buggy, AnimatesThroughThreeFramesAndNotWithoutADesire) {
    setRandomState(7);
    Buggy lonely;
    lonely.setPosition(1, 2);
    lonely.blown = true;
    lonely.blownTime = 1;
    lonely.pushX = 1;
    lonely.pushStrength = 30;
    lonely.update(0.1f);
    EXPECT_EQ(lonely.frame, Buggy::NO_FRAME);
    EXPECT_EQ(lonely.x, 1);
    EXPECT_EQ(lonely.frameTime, 0);

    Scene s = makeScene(0, 60, 5);
    s.buggy.frameInterval = 0.1f;
    s.buggy.setPosition(0, 0);
    const int expected[] = {0, 1, 1, 2, 2, 0, 0, 1};
    for (int want : expected) {
        s.buggy.update(0.05f);
        EXPECT_EQ(s.buggy.frame, want);
    }
}

TEST(Buggy, ANewDesireEndsCarryingButTheOldOneKeepsItListed) {
    Scene s = makeScene(0, 0, 5);
    s.buggy.setPosition(1, 1);
    s.buggy.update(0.01f);
    ASSERT_TRUE(s.buggy.carrying) << s.buggy;

    s.buggy.setDesire(&s.desire);
    EXPECT_TRUE(s.buggy.carrying) << s.buggy;

    Desire other;
    s.buggy.setDesire(&other);
    EXPECT_FALSE(s.buggy.carrying) << s.buggy;
    EXPECT_EQ(s.buggy.desire, &other);
    ASSERT_EQ(s.desire.carriers.size(), 1u);
    EXPECT_EQ(s.desire.carriers[0], &s.buggy);
}
