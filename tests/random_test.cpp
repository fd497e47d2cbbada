/*
 * Pins down the exact sequence of the game's random numbers, so that a change to the recurrence or
 * to how a draw is scaled shows up as a failure. Each test sets the state first and so doesn't
 * depend on the others. Reading the state back afterwards tells whether a call drew, which matters
 * as much as its result: one draw more or less shifts all that follow.
 */
#include "support/Random.h"

#include <gtest/gtest.h>

#include <cmath>

// Golden values, worked out once by hand from the recurrence
// state = state * 214013 + 2531011 (mod 2^32) and its output, bits 16 to 30.

TEST(Random, DrawsFollowTheRecurrenceWithFifteenBitOutput) {
    // Worked through for the first draw: 12345 * 214013 + 2531011 = 2644521496, shifted right by
    // 16 is 40352, and its low fifteen bits are 7584. A bound of 32768 leaves the output whole.
    setRandomState(12345);
    const int firstDraws[] = {7584, 19164, 25795, 22125, 5828, 23405, 27477, 5413};
    for (int expected : firstDraws) {
        EXPECT_EQ(randomInt(32768), expected);
    }
    // Eight draws are done, so this brings the total to 1000 before the state is compared.
    for (int i = 8; i < 1000; ++i) {
        randomInt(32768);
    }
    EXPECT_EQ(randomState(), 1549426689u);
}

// An empty or reversed range gives back its first argument, and a bound of zero or less gives 0.
// The state must still be 777 afterwards.
TEST(Random, CasesWithoutADrawLeaveTheStateAlone) {
    struct Case {
        const char* name;
        int (*call)();
        int expected;
    };
    const Case cases[] = {
        {"randomInt(0)", [] { return randomInt(0); }, 0},
        {"randomInt(-3)", [] { return randomInt(-3); }, 0},
        {"randomRange(5, 5)", [] { return randomRange(5, 5); }, 5},
        {"randomRange(7, 3)", [] { return randomRange(7, 3); }, 7},
    };
    for (const Case& c : cases) {
        setRandomState(777);
        EXPECT_EQ(c.call(), c.expected) << c.name;
        EXPECT_EQ(randomState(), 777u) << c.name;
    }
}

// With one possible result the remainder is 0 whatever is drawn, yet the state has to advance.
TEST(Random, SmallestRangesStillDrawOnce) {
    // One step on from 777.
    constexpr std::uint32_t AFTER_ONE_DRAW = 168819112u;
    setRandomState(777);
    EXPECT_EQ(randomInt(1), 0);
    EXPECT_EQ(randomState(), AFTER_ONE_DRAW);
    setRandomState(777);
    EXPECT_EQ(randomRange(3, 4), 3);
    EXPECT_EQ(randomState(), AFTER_ONE_DRAW);
}

TEST(Random, IntegerDrawsArePlainRemainders) {
    // From 99, alternately randomInt(2000) and randomRange(-10, 10).
    setRandomState(99);
    // The first output from 99 is 361, below 2000 and so unchanged. The second is 23235, whose
    // remainder by 20 is 15, and -10 + 15 = 5.
    const int expected[] = {361, 5, 319, -1, 190, -3, 1586, -1};
    for (int i = 0; i < 8; i += 2) {
        EXPECT_EQ(randomInt(2000), expected[i]) << "draw " << i;
        EXPECT_EQ(randomRange(-10, 10), expected[i + 1]) << "draw " << i + 1;
    }
}

TEST(Random, FloatDrawsStepInTenThousandthsAndNeverReachTheEnd) {
    // From 4242 the first draws' steps are these remainders of 10000.
    setRandomState(4242);
    for (int k : {3891, 2171, 8669, 6693, 7999}) {
        // The step is the float 0.0001f widened to double. The double 0.0001 is a slightly
        // different number and would break the exact comparison.
        EXPECT_EQ(randomFloat(0, 1), k * static_cast<double>(0.0001f));
    }
    double lowest = 1, highest = 0;
    for (int i = 0; i < 50000; ++i) {
        double v = randomFloat(0, 1);
        double steps = v / static_cast<double>(0.0001f);
        ASSERT_NEAR(steps, std::round(steps), 1e-6);
        lowest = std::min(lowest, v);
        highest = std::max(highest, v);
    }
    EXPECT_EQ(lowest, 0.0);
    EXPECT_LT(highest, 1.0);
    EXPECT_EQ(highest, 9999 * static_cast<double>(0.0001f));
}

TEST(Random, FloatDrawRangesAndDirections) {
    struct Case {
        float a, b;
    };
    // The pairs cover equal ends, and ranges running down as well as up.
    const Case cases[] = {{2, 2}, {10, 0}, {-80, -70}, {-20, -30}, {0, 360}};
    for (const Case& c : cases) {
        setRandomState(5);
        for (int i = 0; i < 5000; ++i) {
            double v = randomFloat(c.a, c.b);
            if (c.a == c.b) {
                ASSERT_EQ(v, c.a);
            } else {
                double lo = std::min(c.a, c.b), hi = std::max(c.a, c.b);
                ASSERT_GE(v, lo) << c.a << ".." << c.b;
                ASSERT_LE(v, hi) << c.a << ".." << c.b;
                // b itself never comes up; a does when the remainder is 0.
                ASSERT_NE(v, c.b) << c.a << ".." << c.b;
            }
        }
    }
}

TEST(Random, AroundSpansCentreMinusSpreadUpToJustBelowCentrePlusSpread) {
    setRandomState(31337);
    // Both start outside 5 to 15, so the first draw replaces them.
    double lowest = 100, highest = 0;
    for (int i = 0; i < 50000; ++i) {
        double v = randomAround(10, 5);
        lowest = std::min(lowest, v);
        highest = std::max(highest, v);
        // Steps of a ten-thousandth of the width 10.
        double steps = (v - 5) / (10 * static_cast<double>(0.0001f));
        ASSERT_NEAR(steps, std::round(steps), 1e-6);
    }
    EXPECT_EQ(lowest, 5.0);
    EXPECT_LT(highest, 15.0);
    // The top step, 9999, gives about 5 + 10 * 0.9999 = 14.999.
    EXPECT_GT(highest, 14.99);

    setRandomState(1);
    EXPECT_EQ(randomAround(3.25f, 0), 3.25);
}
