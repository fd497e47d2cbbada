#include "app/InputState.h"
#include "support/Geometry.h"
#include "tests/FreshWorld.h"

#include <GL/glut.h>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <random>
#include <sstream>
#include <string>

namespace {

bool finite(float v) {
    return std::isfinite(v);
}

// Everything that must hold after every frame; empty when it does.
std::string brokenInvariant(const Buggy* pool) {
    std::ostringstream broken;
    const auto& listed = desireList.desires;
    auto live = [&](const Desire* d) {
        return std::any_of(listed.begin(), listed.end(),
                           [d](const auto& owned) { return owned.get() == d; });
    };
    auto inPool = [&](const Buggy* b) { return b >= pool && b < pool + BuggySwarm::BUGGY_COUNT; };

    if (buggySwarm.buggies.size() != BuggySwarm::BUGGY_COUNT || buggySwarm.buggies.data() != pool) {
        broken << "the pool moved or changed size; ";
    }
    if (buggySwarm.desires.size() != listed.size()) {
        broken << "the swarm knows " << buggySwarm.desires.size() << " desires, the list "
               << listed.size() << "; ";
    }
    for (const Desire* d : buggySwarm.desires) {
        if (!live(d)) {
            broken << "the swarm holds a dead desire; ";
        }
    }
    for (int i = 0; i < BuggySwarm::BUGGY_COUNT; ++i) {
        const Buggy& b = buggySwarm.buggies[i];
        if (b.carrying && b.desire == nullptr) {
            broken << "buggy " << i << " carries nothing; ";
        }
        if (b.desire != nullptr && !live(b.desire)) {
            broken << "buggy " << i << " seeks a dead desire; ";
        }
        const float values[] = {
            b.x,           b.y,           b.restX,    b.restY, b.carryOffsetX, b.carryOffsetY,
            b.baseOffsetX, b.baseOffsetY, b.pushX,    b.pushY, b.pushStrength, b.heading,
            b.blownTime,   b.calmTime,    b.frameTime};
        if (!std::all_of(std::begin(values), std::end(values), finite)) {
            broken << "buggy " << i << " holds a number that is not finite; ";
        }
    }
    for (const auto& d : listed) {
        if (!finite(d->x) || !finite(d->y) || !finite(d->targetX) || !finite(d->targetY)) {
            broken << "a desire holds a number that is not finite; ";
        }
        if (!std::all_of(d->carriers.begin(), d->carriers.end(), inPool)) {
            broken << "a carrier is not of the pool; ";
        }
    }
    if (!finite(blower.x) || !finite(blower.y) || !finite(blower.angle) ||
        std::fabs(blower.angle) >= 720) {
        broken << "the blower is at " << blower.x << ", " << blower.y << " facing " << blower.angle
               << "; ";
    }
    if (buggySwarm.activeCount < 0 || buggySwarm.activeCount > BuggySwarm::BUGGY_COUNT) {
        broken << "active count " << buggySwarm.activeCount << "; ";
    }
    return broken.str();
}

// Plays a no-input game with the blower left at the bottom centre, for at
// most the given seconds at 60 frames a second; returns the frames played.
int playUntouched(std::uint32_t seed, int seconds) {
    freshWorld(seed);
    int frames = 0;
    while (GameState == STATE_PLAYING && frames < seconds * 60) {
        stepWorld(1.0f / 60);
        ++frames;
    }
    return frames;
}

} // namespace

TEST(WorldSoak, AHundredThousandFramesOfRandomPlayKeepTheWorldWhole) {
    std::mt19937 player(20261218);
    std::uniform_real_distribution<float> frameStep(0, 0.12f);
    std::uniform_int_distribution<int> pixelX(-60, 1090);
    std::uniform_int_distribution<int> pixelY(-60, 830);
    std::uniform_int_distribution<int> chance(0, 999);
    InputState& input = *InputState::instance();

    std::uint32_t seed = 1;
    freshWorld(seed);
    const Buggy* pool = buggySwarm.buggies.data();
    int endFrames = 0;
    int games = 1, rightClicks = 0, scatters = 0, turns = 0;
    for (int frame = 0; frame < 100000; ++frame) {
        bool leftHeld = input.buttons[GLUT_LEFT_BUTTON] == GLUT_DOWN;
        int roll = chance(player);
        if (GameState != STATE_PLAYING) {
            // Behind the end text the world goes on for a while; a click
            // would end the program, so the next game is set up instead.
            if (++endFrames > 120) {
                freshWorld(++seed);
                pool = buggySwarm.buggies.data();
                endFrames = 0;
                ++games;
            }
        } else if (roll < 300) {
            if (leftHeld) {
                input.onDrag(pixelX(player), pixelY(player));
            } else {
                input.onMove(pixelX(player), pixelY(player));
            }
        } else if (roll < 310) {
            input.onButton(GLUT_LEFT_BUTTON, leftHeld ? GLUT_UP : GLUT_DOWN, 0, 0);
            turns += !leftHeld;
        } else if (roll < 312) {
            input.onButton(GLUT_RIGHT_BUTTON, GLUT_DOWN, 0, 0);
            input.onButton(GLUT_RIGHT_BUTTON, GLUT_UP, 0, 0);
            ++rightClicks;
        } else if (roll < 313) {
            input.onButton(GLUT_MIDDLE_BUTTON, GLUT_DOWN, 0, 0);
            input.onButton(GLUT_MIDDLE_BUTTON, GLUT_UP, 0, 0);
            ++scatters;
        }
        stepWorld(frameStep(player));
        std::string broken = brokenInvariant(pool);
        ASSERT_EQ(broken, "") << "frame " << frame << " of game " << games;
    }
    // The run went through the paths it was meant to.
    EXPECT_GT(games, 1);
    EXPECT_GT(rightClicks, 50);
    EXPECT_GT(scatters, 20);
    EXPECT_GT(turns, 200);
}

TEST(WorldSoak, UntouchedGamesMostlyEndInDefeat) {
    // Across many games with no input, most are lost after about 22 s of
    // play, a few are won, and some never end because the buggies come to
    // rest at the cone's far corners, where the push is nothing.
    const int games = 200;
    int lost = 0, won = 0;
    std::vector<double> lostAfter;
    for (std::uint32_t seed = 1000; seed < 1000 + games; ++seed) {
        int frames = playUntouched(seed, 60);
        if (GameState == STATE_LOST) {
            ++lost;
            lostAfter.push_back(frames / 60.0);
        }
        won += GameState == STATE_WON;
    }
    EXPECT_GE(lost, games * 3 / 4) << won << " won";
    EXPECT_LE(won, games / 20);
    std::sort(lostAfter.begin(), lostAfter.end());
    double median = lostAfter[lostAfter.size() / 2];
    EXPECT_GT(median, 19) << lost << " lost";
    EXPECT_LT(median, 25) << lost << " lost";
    EXPECT_LT(lostAfter[lostAfter.size() * 9 / 10], 30);
}

TEST(WorldSoak, SeededUntouchedGamesEndAsRecorded) {
    // Recorded from this world and cross-checked with the outcomes above:
    // seed 2 and 12 are lost near the median and early; 15 is one of the rare
    // victories; 14 never ends.
    struct Case {
        std::uint32_t seed;
        int state, frames;
    };
    const Case cases[] = {
        {2, STATE_LOST, 1155},
        {12, STATE_LOST, 931},
        {15, STATE_WON, 1713},
        {14, STATE_PLAYING, 600 * 60},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(playUntouched(c.seed, 600), c.frames) << "seed " << c.seed;
        EXPECT_EQ(GameState, c.state) << "seed " << c.seed;
    }

    // The game that never ends: nearly every buggy sits blown at the rim of
    // the cone, 38.5 to 40 units from the blower, and too few are left to
    // carry the remaining desire.
    playUntouched(14, 600);
    int atRim = 0;
    for (const Buggy& b : buggySwarm.buggies) {
        double d = distance2d(blower.x, blower.y, b.drawnX(), b.drawnY());
        atRim += b.blown && d > 38.5 && d < 40;
    }
    EXPECT_GT(atRim, 150);
    ASSERT_EQ(desireList.desires.size(), 1u);
    const Desire& left = *desireList.desires[0];
    EXPECT_LT(static_cast<int>(left.carriers.size()), desireList.threshold());
}
