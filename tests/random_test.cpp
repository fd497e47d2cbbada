#include "support/Random.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The generator's own recurrence, written out for the expected values.
std::uint32_t next(std::uint32_t state) {
    return state * 214013u + 2531011u;
}
int output(std::uint32_t state) {
    return (state >> 16) & 0x7FFF;
}

} // namespace

TEST(Random, DrawsFollowTheRecurrenceWithFifteenBitOutput) {
    setRandomState(12345);
    std::uint32_t s = 12345;
    for (int i = 0; i < 1000; ++i) {
        s = next(s);
        EXPECT_EQ(randomInt(32768), output(s));
    }
    EXPECT_EQ(randomState(), s);
}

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

TEST(Random, SmallestRangesStillDrawOnce) {
    setRandomState(777);
    EXPECT_EQ(randomInt(1), 0);
    EXPECT_EQ(randomState(), next(777));
    setRandomState(777);
    EXPECT_EQ(randomRange(3, 4), 3);
    EXPECT_EQ(randomState(), next(777));
}

TEST(Random, IntegerDrawsArePlainRemainders) {
    setRandomState(99);
    std::uint32_t s = 99;
    for (int i = 0; i < 200; ++i) {
        s = next(s);
        EXPECT_EQ(randomInt(2000), output(s) % 2000);
        s = next(s);
        EXPECT_EQ(randomRange(-10, 10), -10 + output(s) % 20);
    }
}

TEST(Random, FloatDrawsStepInTenThousandthsAndNeverReachTheEnd) {
    setRandomState(4242);
    std::uint32_t s = 4242;
    double lowest = 1, highest = 0;
    for (int i = 0; i < 50000; ++i) {
        s = next(s);
        int k = output(s) % 10000;
        double v = randomFloat(0, 1);
        ASSERT_EQ(v, k * static_cast<double>(0.0001f));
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
    EXPECT_GT(highest, 14.99);

    setRandomState(1);
    EXPECT_EQ(randomAround(3.25f, 0), 3.25);
}
