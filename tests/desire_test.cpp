#include "world/Desire.h"

#include "support/Random.h"
#include "tests/WorldPrinting.h"
#include "world/Buggy.h"

#include <cmath>
#include <gtest/gtest.h>
#include <vector>

namespace {

// A desire at (0, 30) with n carriers listed, heading for an exit far to the left.
struct Carried {
    std::vector<Buggy> pool;
    Desire desire;

    Carried(float radius, int n) : pool(n) {
        desire.radius = radius;
        desire.setPosition(0, 30);
        desire.exitX = desire.targetX = -75;
        desire.exitY = desire.targetY = 30;
        for (Buggy& b : pool) {
            desire.addCarrier(&b);
        }
    }
};

} // namespace

TEST(Desire, IsBornWithAnExitBeyondAnEdgeAndAKindThatSetsItsRadius) {
    bool seen[2] = {false, false};
    for (std::uint32_t seed = 0; seed < 100; ++seed) {
        setRandomState(seed);
        Desire d;
        EXPECT_TRUE(d.exitX < -50 || d.exitX > 50 || d.exitY < 0 || d.exitY > 75)
            << d.exitX << ", " << d.exitY;
        EXPECT_EQ(d.targetX, d.exitX);
        EXPECT_EQ(d.targetY, d.exitY);
        ASSERT_TRUE(d.kind == 0 || d.kind == 1) << d;
        EXPECT_EQ(d.radius, d.kind == 1 ? 7 : 5);
        EXPECT_FALSE(d.carriedOff) << d;
        EXPECT_EQ(d.carriers.size(), 0u);
        seen[d.kind] = true;
    }
    EXPECT_TRUE(seen[0] && seen[1]) << "kind 0 seen: " << seen[0] << ", kind 1 seen: " << seen[1];
}

TEST(Desire, MovesOnlyWithFiveCarriersPerUnitOfRadius) {
    struct Case {
        float radius;
        int carriers;
        bool moves;
    };
    const Case cases[] = {
        {5, 0, false},  {5, 24, false}, {5, 25, true}, {5, 40, true},
        {7, 25, false}, {7, 34, false}, {7, 35, true},
    };
    for (const Case& c : cases) {
        setRandomState(99);
        Carried s(c.radius, c.carriers);
        s.desire.update(0.1f);
        if (c.moves) {
            // Half a unit towards the exit in 0.1 s, however many carry it.
            EXPECT_FLOAT_EQ(s.desire.x, -0.5f) << c.radius << " with " << c.carriers;
            EXPECT_FLOAT_EQ(s.desire.y, 30);
            EXPECT_NE(s.desire.targetX, -75);
        } else {
            EXPECT_EQ(s.desire.x, 0) << c.radius << " with " << c.carriers;
            EXPECT_EQ(s.desire.targetX, -75);
        }
    }
}

TEST(Desire, StopsBelowTheMinimumAndResumesTowardsItsLastTarget) {
    setRandomState(5);
    Carried s(5, 25);
    s.desire.update(0.1f);
    float targetX = s.desire.targetX, targetY = s.desire.targetY;
    float x = s.desire.x;

    s.desire.removeCarrier(&s.pool[3]);
    s.desire.update(0.1f);
    EXPECT_EQ(s.desire.x, x);
    EXPECT_EQ(s.desire.targetX, targetX);

    s.desire.addCarrier(&s.pool[3]);
    std::uint32_t state = randomState();
    s.desire.update(0.1f);
    // The step heads for the target kept from before, then a new one is drawn.
    float stepX = targetX - x, stepY = targetY - 30;
    float length = std::sqrt(stepX * stepX + stepY * stepY);
    EXPECT_NEAR(s.desire.x, x + 0.5f * stepX / length, 1e-5);
    setRandomState(state);
    EXPECT_FLOAT_EQ(s.desire.targetX, static_cast<float>(randomAround(-75, 5)));
}

TEST(Desire, IsCarriedOffInsideAStrictSquareAroundItsFreshTarget) {
    // A frame of no time: the desire moves nowhere, draws its new target and
    // tests its distance to it on both axes.
    struct Case {
        float offsetX, offsetY;
        bool gone;
    };
    const Case cases[] = {
        {0, 0, true}, {4.99f, -4.99f, true}, {5, 0, false}, {0, -5, false}, {-5, 4, false},
    };
    for (const Case& c : cases) {
        Carried s(5, 25);
        setRandomState(2024);
        float targetX = static_cast<float>(randomAround(-75, 5));
        float targetY = static_cast<float>(randomAround(30, 5));
        s.desire.setPosition(targetX + c.offsetX, targetY + c.offsetY);
        // The sums round, but not across the edge of the square.
        ASSERT_EQ(std::fabs(s.desire.x - targetX) < 5, std::fabs(c.offsetX) < 5);
        ASSERT_EQ(std::fabs(s.desire.y - targetY) < 5, std::fabs(c.offsetY) < 5);
        setRandomState(2024);
        s.desire.update(0);
        EXPECT_EQ(s.desire.targetX, targetX);
        EXPECT_EQ(s.desire.carriedOff, c.gone) << c.offsetX << ", " << c.offsetY;
    }

    // Too few carriers: never carried off, even right on its exit spot.
    Carried waiting(5, 24);
    waiting.desire.setPosition(-75, 30);
    waiting.desire.update(0.1f);
    EXPECT_FALSE(waiting.desire.carriedOff) << waiting.desire;
}

TEST(Desire, RemovingACarrierTakesItsFirstEntryAndKeepsTheOrder) {
    Carried s(5, 3);
    Buggy* a = &s.pool[0];
    Buggy* b = &s.pool[1];
    Buggy* c = &s.pool[2];
    s.desire.addCarrier(a);
    s.desire.removeCarrier(a);
    EXPECT_EQ(s.desire.carriers, (std::vector<Buggy*>{b, c, a}));
    Buggy stranger;
    s.desire.removeCarrier(&stranger);
    EXPECT_EQ(s.desire.carriers, (std::vector<Buggy*>{b, c, a}));
}
