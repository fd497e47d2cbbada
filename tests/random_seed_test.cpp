#include "support/Random.h"

#include <gtest/gtest.h>

#include <ctime>

// Runs in a process of its own (each test does), so nothing has drawn yet.
TEST(RandomSeed, FirstCallSeedsFromTheClockEvenWithoutADraw) {
    std::uint32_t before = static_cast<std::uint32_t>(std::time(nullptr));
    EXPECT_EQ(randomInt(0), 0);
    std::uint32_t after = static_cast<std::uint32_t>(std::time(nullptr));
    EXPECT_GE(randomState(), before);
    EXPECT_LE(randomState(), after);
    // Seeded once: a later call draws on from there instead of seeding again.
    std::uint32_t seed = randomState();
    randomInt(10);
    EXPECT_EQ(randomState(), seed * 214013u + 2531011u);
}
