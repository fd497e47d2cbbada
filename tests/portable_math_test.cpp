#include "support/PortableMath.h"
#include "tests/PortableMathDigest.h"
#include "tests/Spread.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace {

// The distance in representable doubles between two results.
std::int64_t ulpsApart(double a, double b) {
    auto ordered = [](double x) {
        std::int64_t bits;
        std::memcpy(&bits, &x, sizeof bits);
        return bits < 0 ? std::numeric_limits<std::int64_t>::min() - bits : bits;
    };
    std::int64_t d = ordered(a) - ordered(b);
    return d < 0 ? -d : d;
}

constexpr int SAMPLES = 200000;

// Against the system's own library, within the ranges the game's world uses
// them in: directions between points of the field and beyond it, the
// blower's angle (kept within two turns either way), the cone's vectors, the
// distance left to the cone's rim, the camera's half angle. The bound allows
// for the system library's own error of up to an ulp.
struct Range {
    const char* name;
    double (*ours)(double, double);
    double (*system)(double, double);
    double lo, hi;
    std::int64_t bound;
};

double ourSin(double x, double) {
    return portableSin(x);
}
double systemSin(double x, double) {
    return std::sin(x);
}
double ourCos(double x, double) {
    return portableCos(x);
}
double systemCos(double x, double) {
    return std::cos(x);
}
double ourTan(double x, double) {
    return portableTan(x);
}
double systemTan(double x, double) {
    return std::tan(x);
}
double ourLog(double x, double) {
    return portableLog(x);
}
double systemLog(double x, double) {
    return std::log(x);
}
double systemAtan2(double y, double x) {
    return std::atan2(y, x);
}
double systemHypot(double x, double y) {
    return std::hypot(x, y);
}

constexpr double FOUR_PI = 4 * 3.141592653589793;

const Range RANGES[] = {
    {"atan2 across the field", portableAtan2, systemAtan2, -200, 200, 3},
    {"atan2 of short steps", portableAtan2, systemAtan2, -1e-3, 1e-3, 3},
    {"sin of the blower's angle", ourSin, systemSin, -FOUR_PI, FOUR_PI, 2},
    {"cos of the blower's angle", ourCos, systemCos, -FOUR_PI, FOUR_PI, 2},
    {"tan of the camera's angles", ourTan, systemTan, -1.5, 1.5, 4},
    {"hypot of the cone's sides", portableHypot, systemHypot, -200, 200, 2},
    {"log of the rim's distance", ourLog, systemLog, 0, 40, 2},
    {"log near the rim", ourLog, systemLog, 0, 1e-9, 2},
};

} // namespace

TEST(PortableMath, WithinItsBoundOfTheSystemLibrary) {
    for (const Range& range : RANGES) {
        Spread spread(1);
        std::int64_t worst = 0;
        double worstAt = 0;
        for (int i = 0; i < SAMPLES; ++i) {
            double a = spread.next(range.lo, range.hi);
            double b = spread.next(range.lo, range.hi);
            std::int64_t d = ulpsApart(range.ours(a, b), range.system(a, b));
            if (d > worst) {
                worst = d;
                worstAt = a;
            }
        }
        EXPECT_LE(worst, range.bound) << range.name << ", worst at " << worstAt;
    }
}

TEST(PortableMath, ExactWhereTheAnswerIsKnown) {
    EXPECT_EQ(portableAtan2(0, 1), 0);
    EXPECT_EQ(portableAtan2(1, 0), std::atan2(1.0, 0.0));
    EXPECT_EQ(portableAtan2(0, -1), std::atan2(0.0, -1.0));
    EXPECT_EQ(portableAtan2(-1, 0), -std::atan2(1.0, 0.0));
    EXPECT_EQ(portableAtan2(1, 1), std::atan2(1.0, 1.0));
    EXPECT_TRUE(std::signbit(portableAtan2(-0.0, 1)));
    EXPECT_EQ(portableSin(0), 0);
    EXPECT_EQ(portableCos(0), 1);
    EXPECT_EQ(portableHypot(3, 4), 5);
    EXPECT_EQ(portableHypot(-3, 0), 3);
    EXPECT_EQ(portableHypot(0x3p1000, 0x4p1000), 0x5p1000);
    EXPECT_EQ(portableHypot(0x3p-1040, 0x4p-1040), 0x5p-1040);
    EXPECT_EQ(portableLog(1), 0);
    EXPECT_EQ(portableLog(std::exp(1.0)), 1);
    EXPECT_EQ(portableLog(0), -std::numeric_limits<double>::infinity());
    EXPECT_TRUE(std::isnan(portableLog(-1)));
    EXPECT_EQ(portableLog(std::numeric_limits<double>::denorm_min()),
              std::log(std::numeric_limits<double>::denorm_min()));
    EXPECT_TRUE(std::isnan(portableSin(std::numeric_limits<double>::infinity())));
    // The camera's half angle of 45 degrees, as the camera forms it.
    EXPECT_EQ(portableTan(45.0f * 0.017453292519943295), std::tan(45.0f * 0.017453292519943295));
}

// The same bits as Linux over a fixed grid (tests/PortableMathDigest.h);
// tests/harness/math_digest checks the same in the Windows and web builds.
TEST(PortableMath, SameBitsOnEveryPlatform) {
    EXPECT_EQ(portableMathDigest(), LINUX_MATH_DIGEST);
}
