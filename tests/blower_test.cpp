#include "world/Blower.h"

#include "app/InputState.h"
#include "support/Geometry.h"
#include "tests/FreshWorld.h"
#include "tests/WorldPrinting.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

// A new game with the blower at (x, y) facing angle, and no buggy near.
void blowerAt(float x, float y, float angle) {
    freshWorld(21);
    for (Buggy& b : buggySwarm.buggies) {
        b.setPosition(-70, -30);
    }
    blower.moveTo(x, y);
    blower.angle = angle;
}

// Whether a free buggy standing at (x, y) is caught by the blower's cone.
const Buggy& testedAt(float x, float y) {
    Buggy& b = buggySwarm.buggies[0];
    b.setPosition(x, y);
    blower.update(0.01f);
    return b;
}

} // namespace

TEST(Blower, TheConeOpensInTheDirectionTheBlowerFaces) {
    struct Case {
        float angle, blowerX, blowerY;
        float pointX, pointY;
        bool blown;
    };
    const Case cases[] = {
        // 0 faces up the field.
        {0, 0, 20, 0, 45, true},
        {0, 0, 20, 0, 15, false},
        // The sides open by 3 across for 5 along.
        {0, 0, 20, 13, 40, false},
        {0, 0, 20, 11, 40, true},
        // 90 opens towards -x, 180 towards -y.
        {90, 0, 30, -25, 30, true},
        {90, 0, 30, 25, 30, false},
        {180, 0, 40, 0, 10, true},
        {180, 0, 40, 0, 50, false},
        // From x = 40 facing +x the corners reach past x = 74; facing -y from
        // y = 10, past y = -24.
        {270, 40, 30, 73, 38, true},
        {270, 40, 30, 75, 30, false},
        {180, 0, 10, 8, -23, true},
        // Only wrapped beyond a full turn: -270 faces like 90.
        {-270, 0, 30, -25, 30, true},
    };
    for (const Case& c : cases) {
        blowerAt(c.blowerX, c.blowerY, c.angle);
        EXPECT_EQ(testedAt(c.pointX, c.pointY).blown, c.blown)
            << "angle " << c.angle << " at " << c.pointX << ", " << c.pointY;
    }
}

TEST(Blower, TheApexAndTheEdgesOfTheConeAreOutside) {
    // A cone with corners on whole numbers, so that points on its edges are exact.
    blowerAt(0, 0, 0);
    const float cone[3][2] = {{0, 0}, {20, 32}, {-20, 32}};
    struct Case {
        float x, y;
        bool blown;
    };
    const Case cases[] = {
        {0, 0, false},     {20, 32, false},  {-20, 32, false},  {10, 16, false},
        {-10, 16, false},  {0, 32, false},   {9.99f, 16, true}, {-9.99f, 16, true},
        {0, 31.99f, true}, {0, 1e-6f, true}, {0, 20, true},
    };
    for (const Case& c : cases) {
        Buggy& b = buggySwarm.buggies[0];
        b.setPosition(c.x, c.y);
        buggySwarm.applyAirCone(cone, blower);
        EXPECT_EQ(b.blown, c.blown) << c.x << ", " << c.y;
    }

    // The blower's own cone: 40 units along each side, the middle of the far
    // edge 40 x 5 / sqrt(34) = 34.30 units ahead.
    const Buggy& inside = testedAt(0, 34.29f);
    EXPECT_TRUE(inside.blown) << inside;
    const Buggy& beyond = testedAt(0, 34.31f);
    EXPECT_FALSE(beyond.blown) << beyond;
}

TEST(Blower, PushesAwayFromItselfHardestNearAndBackwardsAtTheRim) {
    struct Case {
        float x, y;
        double strength;
    };
    const Case cases[] = {
        {0, 30, 10 * std::log(10.0)},
        {0, 1, 10 * std::log(39.0)},
        // Between 39 and 40 units, near a corner, the push turns towards the
        // blower: 39.5494 units away, 10 ln(0.4506).
        {20.27f, 33.96f, -7.97159},
    };
    for (const Case& c : cases) {
        blowerAt(0, 0, 0);
        const Buggy& b = testedAt(c.x, c.y);
        ASSERT_TRUE(b.blown) << c.x << ", " << c.y;
        EXPECT_NEAR(b.pushStrength, c.strength, 1e-4);
        double length = std::hypot(c.x, c.y);
        EXPECT_NEAR(b.pushX, c.x / length, 1e-6);
        EXPECT_NEAR(b.pushY, c.y / length, 1e-6);
    }
    EXPECT_LT(testedAt(20.27f, 33.96f).pushStrength, 0);
}

TEST(Blower, APointInsideTheConeThatRoundsToTheRimIsNotPushed) {
    // Facing 0.9 degrees, this point passes the strict inside test by a
    // hair next to a corner, yet its distance rounds to a little over 40.
    blowerAt(0, 0, 0.9f);
    const float x = -0x1.51db54p+4f, y = 0x1.0fc722p+5f;
    ASSERT_GE(distance2d(0, 0, x, y), 40);
    const Buggy& b = testedAt(x, y);
    ASSERT_TRUE(b.blown) << b;
    EXPECT_EQ(b.pushStrength, 0);
    EXPECT_TRUE(std::isfinite(b.pushX) && std::isfinite(b.pushY)) << b;
}

TEST(Blower, TestsACarrierWhereItIsDrawnAndInactiveBuggiesToo) {
    blowerAt(0, 10, 0);
    Desire* d = desireList.desires[0].get();
    d->setPosition(0, 30);
    Buggy& carrier = buggySwarm.buggies[1];
    carrier.setDesire(d);
    carrier.setPosition(-70, -30);
    carrier.carrying = true;
    carrier.carryOffsetX = 1;
    carrier.carryOffsetY = 1;
    Buggy& outsider = buggySwarm.buggies[2];
    outsider.setDesire(d);
    outsider.setPosition(0, 30);
    outsider.carrying = true;
    outsider.carryOffsetX = 50;
    outsider.carryOffsetY = 0;
    Buggy& inactive = buggySwarm.buggies[3];
    inactive.active = false;
    inactive.setPosition(0, 20);

    blower.update(0.01f);
    EXPECT_TRUE(carrier.blown) << carrier;
    EXPECT_FALSE(outsider.blown) << outsider;
    EXPECT_TRUE(inactive.blown) << inactive;
    // The mark goes with the next test that misses.
    blower.moveTo(30, 60);
    blower.update(0.01f);
    EXPECT_FALSE(carrier.blown) << carrier;
    EXPECT_FALSE(inactive.blown) << inactive;
}

TEST(Blower, TurnsByAsMuchAsThePointerTurnsAroundIt) {
    blowerAt(0, 20, 10);
    InputState::instance()->pixelX = 512;
    InputState::instance()->pixelY = 563;
    // With the pointer on the blower, the grab points 50 pixels up: 90 degrees.
    blower.beginTurn(0, 20);
    EXPECT_TRUE(blower.turning) << blower;
    EXPECT_EQ(blower.savedPointerX, 512);
    EXPECT_EQ(blower.savedPointerY, 563);
    EXPECT_FLOAT_EQ(blower.grabAngle, 90);

    // The grab is where the pointer lies from the blower, in [0, 360).
    struct Step {
        float pointerX, pointerY;
        float angle, grab;
    };
    const Step steps[] = {
        {-5, 20, 100, 180}, // a quarter turn to the left
        {0, 15, 190, 270},  // down
        // Crossing the direction 0 the difference jumps by a full turn: the same facing.
        {5, 20, -80, 0},
        {5, 25, -35, 45},
        // atan(1 / 5) = 11.3099 degrees below +x.
        {5, 19, 268.69f, 348.690068f},
    };
    for (const Step& s : steps) {
        blower.dragTurn(s.pointerX, s.pointerY);
        EXPECT_NEAR(blower.angle, s.angle, 0.01) << s.pointerX << ", " << s.pointerY;
        EXPECT_FLOAT_EQ(blower.grabAngle, s.grab) << s.pointerX << ", " << s.pointerY;
        EXPECT_EQ(blower.x, 0);
        EXPECT_EQ(blower.y, 20);
    }
    blower.endTurn();
    EXPECT_FALSE(blower.turning) << blower;
    float angle = blower.angle;
    blower.dragTurn(-5, 20);
    EXPECT_EQ(blower.angle, angle);
}

TEST(Blower, TheAngleIsWrappedOnlyBeyondAFullTurn) {
    struct Case {
        float start, grab, pointer, result;
    };
    const Case cases[] = {
        {350, 90, 95, 355},   {350, 90, 110, 10},   {360, 90, 90, 360},
        {-350, 110, 90, -10}, {-200, 90, 90, -200}, {-360, 90, 90, -360},
        {10, 300, 90, -200},  {300, 10, 350, 280},  {-300, 350, 10, -280},
    };
    for (const Case& c : cases) {
        blowerAt(0, 20, c.start);
        blower.turning = true;
        blower.grabAngle = c.grab;
        float r = static_cast<float>(degreesToRadians(c.pointer));
        blower.dragTurn(10 * std::cos(r), 20 + 10 * std::sin(r));
        EXPECT_NEAR(blower.angle, c.result, 1e-3)
            << c.start << " turned from " << c.grab << " to " << c.pointer;
    }
}

TEST(Blower, MovingEndsATurn) {
    blowerAt(0, 20, 0);
    blower.beginTurn(0, 20);
    blower.moveTo(5, 30);
    EXPECT_FALSE(blower.turning) << blower;
    EXPECT_EQ(blower.x, 5);
    EXPECT_EQ(blower.y, 30);
}

TEST(Blower, EachCornerOfTheConeIsRoundedOnceFromItsExactPlace) {
    // Off-centre positions and awkward angles, where a float for each step
    // on the way would put a corner an ulp or more from its true place.
    const float positions[][2] = {{0, 0}, {-37.3f, 61.7f}, {29.9f, 10.1f}, {-0.3f, 43.3f}};
    for (const auto& p : positions) {
        for (float angle = -359.5f; angle < 360; angle += 13.7f) {
            blowerAt(p[0], p[1], angle);
            float cone[3][2];
            blower.formCone(cone);
            long double theta = angle * 3.14159265358979323846264338327950288L / 180;
            long double c = std::cos(theta);
            long double s = std::sin(theta);
            const long double sides[2][2] = {{3 * c - 5 * s, 3 * s + 5 * c},
                                             {-3 * c - 5 * s, -3 * s + 5 * c}};
            EXPECT_EQ(cone[0][0], p[0]);
            EXPECT_EQ(cone[0][1], p[1]);
            for (int k = 0; k < 2; ++k) {
                long double length = std::hypot(sides[k][0], sides[k][1]);
                for (int axis = 0; axis < 2; ++axis) {
                    auto exact = static_cast<float>(p[axis] + 40 * sides[k][axis] / length);
                    EXPECT_EQ(cone[k + 1][axis], exact)
                        << "angle " << angle << " at " << p[0] << ", " << p[1] << " corner "
                        << k + 1 << " axis " << axis;
                }
            }
        }
    }
}
