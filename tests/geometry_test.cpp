/*
 * Checks the geometry helpers on small cases with known answers: angles counter-clockwise from the
 * positive x axis, from 0 up to but not including 360, then lengths, in-place vector changes and
 * radians.
 */
#include "support/Geometry.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(Geometry, AngleDegreesInEveryQuadrant) {
    struct Case {
        float x0, y0, x1, y1;
        double degrees;
    };
    // Equal points, as in the (2, 2) case, have no direction and must give 0.
    const Case cases[] = {
        {0, 0, 1, 0, 0},    {0, 0, 0, 1, 90},  {0, 0, -1, 0, 180}, {0, 0, 0, -1, 270},
        {0, 0, 1, -1, 315}, {0, 0, 1, 1, 45},  {0, 0, -1, 1, 135}, {0, 0, -1, -1, 225},
        {2, 2, 2, 2, 0},    {5, 5, 5, 10, 90}, {1, 1, 0, 1, 180},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(angleDegrees(c.x0, c.y0, c.x1, c.y1), c.degrees, 1e-9)
            << "(" << c.x0 << "," << c.y0 << ") to (" << c.x1 << "," << c.y1 << ")";
    }
}

TEST(Geometry, AngleJustBelowTheXAxisStaysBelow360) {
    // The true angle is about -5.7e-35 degrees, so adding 360 to it in a double rounds to exactly
    // 360, just outside the range.
    double a = angleDegrees(0, 0, 1e6f, -1e-30f);
    EXPECT_GE(a, 0);
    EXPECT_LT(a, 360);
}

TEST(Geometry, DistanceAndLength) {
    EXPECT_DOUBLE_EQ(distance2d(0, 0, 3, 4), 5);
    EXPECT_DOUBLE_EQ(distance2d(3, 4, 0, 0), 5);
    EXPECT_DOUBLE_EQ(length3(2, 3, 6), 7);
    EXPECT_DOUBLE_EQ(length3(0, 0, 0), 0);
}

TEST(Geometry, NormaliseAndScaleInPlace) {
    float x = 3, y = 4, z = 0;
    normalize3(x, y, z);
    EXPECT_FLOAT_EQ(x, 0.6f);
    EXPECT_FLOAT_EQ(y, 0.8f);
    EXPECT_EQ(z, 0);
    scale3(x, y, z, 0);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
    EXPECT_EQ(z, 0);

    float a = 1, b = -2, c = 0.5f;
    scale3(a, b, c, 4);
    EXPECT_EQ(a, 4);
    EXPECT_EQ(b, -8);
    EXPECT_EQ(c, 2);
}

TEST(Geometry, NormalisingAZeroVectorLeavesItFinite) {
    float x = 0, y = 0, z = 0;
    // Dividing by the zero length would give NaN, which equals nothing and would fail these
    // checks.
    normalize3(x, y, z);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
    EXPECT_EQ(z, 0);
}

TEST(Geometry, DegreesToRadians) {
    EXPECT_DOUBLE_EQ(degreesToRadians(180), M_PI);
    EXPECT_DOUBLE_EQ(degreesToRadians(45), M_PI / 4);
}
