/*
 * Checks the angle, distance, length, in-place vector and degree conversion helpers against values
 * worked out by hand. The tests share no state, so they can run in any order.
 */
#include "support/Geometry.h"

#include <gtest/gtest.h>

#include <cmath>

// Angles run counter-clockwise from the positive x axis, seen from the first point: (0, 0) to (0,
// -1) is 270, not -90. Two equal points give 0.
TEST(Geometry, AngleDegreesInEveryQuadrant) {
    struct Case {
        float x0, y0, x1, y1;
        double degrees;
    };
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
    // The true angle is about -6e-35 degrees; adding 360 to that in double rounds to exactly 360,
    // so a plain wrap would leave the range.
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
    using Operation = void (*)(float&, float&, float&);
    // Lambdas without captures convert to one pointer type, so functions with different parameters
    // share the table.
    const Operation normalise = [](float& x, float& y, float& z) { normalize3(x, y, z); };
    const Operation byZero = [](float& x, float& y, float& z) { scale3(x, y, z, 0); };
    const Operation byFour = [](float& x, float& y, float& z) { scale3(x, y, z, 4); };
    struct Case {
        const char* what;
        Operation operation;
        float in[3], out[3];
    };
    const Case cases[] = {
        {"normalised", normalise, {3, 4, 0}, {0.6f, 0.8f, 0}},
        // A vector of length zero is left as it is, not made of NaNs.
        {"normalised", normalise, {0, 0, 0}, {0, 0, 0}},
        {"scaled by 0", byZero, {0.6f, 0.8f, 0}, {0, 0, 0}},
        {"scaled by 4", byFour, {1, -2, 0.5f}, {4, -8, 2}},
    };
    for (const Case& c : cases) {
        float v[3] = {c.in[0], c.in[1], c.in[2]};
        c.operation(v[0], v[1], v[2]);
        for (int axis = 0; axis < 3; ++axis) {
            // Equality is exact here: 3 / 5 must come out as the very float 0.6f.
            EXPECT_EQ(v[axis], c.out[axis]) << c.what << " (" << c.in[0] << ", " << c.in[1] << ", "
                                            << c.in[2] << ") axis " << axis;
        }
    }
}

TEST(Geometry, DegreesToRadians) {
    // EXPECT_DOUBLE_EQ allows four units in the last place.
    EXPECT_DOUBLE_EQ(degreesToRadians(180), M_PI);
    EXPECT_DOUBLE_EQ(degreesToRadians(45), M_PI / 4);
}
