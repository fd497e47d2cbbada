#include "app/InputState.h"

#include "app/Callbacks.h"
#include "app/FrameClock.h"

#include "platform/SystemCursor.h"
#include "replay/WorldDigest.h"
#include "tests/FreshWorld.h"
#include "tests/GlWindow.h"
#include "tests/WorldPrinting.h"

#include <GL/glut.h>
#include <gtest/gtest.h>

#include <vector>

namespace {

InputState& input() {
    return *InputState::instance();
}

void press(int button) {
    input().onButton(button, GLUT_DOWN, 0, 0);
}

void release(int button) {
    input().onButton(button, GLUT_UP, 0, 0);
}

} // namespace

TEST(InputState, PixelsBecomeWorldUnitsThroughTheCamera) {
    struct Case {
        int px, py;
        float worldX, worldY;
    };
    const Case cases[] = {
        {512, 384, 0, 37.5f},
        {0, 0, -50, 75},
        {1024, 768, 50, 0},
        {-30, 900, -50, 0},
        {2000, -5, 50, 75},
        {100, 200, -40.234375f, 55.46875f},
        {513, 383, 37.5f / 384, 37.5f + 37.5f / 384},
    };
    GameState = STATE_TITLE;
    for (const Case& c : cases) {
        input().onMove(c.px, c.py);
        // Within the rounding of the camera's tangent.
        EXPECT_NEAR(input().worldX, c.worldX, 1e-5) << c.px << ", " << c.py;
        EXPECT_NEAR(input().worldY, c.worldY, 1e-5) << c.px << ", " << c.py;
        // The pixels are kept as GLUT gave them.
        EXPECT_EQ(input().pixelX, c.px);
        EXPECT_EQ(input().pixelY, c.py);
    }
}

TEST(InputState, TheBlowerFollowsThePointerWithinItsLimits) {
    struct Case {
        float pointerX, pointerY;
        float blowerX, blowerY;
    };
    const Case cases[] = {
        {-45, 70, -40, 65},     {0, 5, 0, 10},      {45, 0, 40, 10},
        {12.5f, 30, 12.5f, 30}, {-40, 65, -40, 65}, {0, 75, 0, 65},
    };
    freshWorld(31);
    for (const Case& c : cases) {
        handlePlayMotion(c.pointerX, c.pointerY, false);
        EXPECT_EQ(blower.x, c.blowerX) << c.pointerX << ", " << c.pointerY;
        EXPECT_EQ(blower.y, c.blowerY) << c.pointerX << ", " << c.pointerY;
    }
    // Out of play the pointer steers nothing.
    GameState = STATE_WON;
    handlePlayMotion(5, 20, false);
    EXPECT_EQ(blower.x, 0);
}

TEST(InputState, AClickLeadsFromTheTitleThroughTheInstructionsIntoPlay) {
    openTestWindow();
    freshWorld(32);
    GameState = STATE_TITLE;
    int counter = cursorCounter();
    float blowerX = blower.x;

    // Releases change no screen; a press of any button does.
    release(GLUT_LEFT_BUTTON);
    EXPECT_EQ(GameState, STATE_TITLE);
    press(GLUT_MIDDLE_BUTTON);
    EXPECT_EQ(GameState, STATE_INSTRUCTIONS);
    release(GLUT_MIDDLE_BUTTON);
    EXPECT_EQ(GameState, STATE_INSTRUCTIONS);

    // The click into play has its first frame start from clear buffers.
    glClearColor(1, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glClearColor(1, 1, 1, 1);
    playInput(PlayerInput::mouseButton(GLUT_LEFT_BUTTON, GLUT_DOWN, 0, 0));
    EXPECT_EQ(GameState, STATE_PLAYING);
    FrameClock::instance()->startFrame();
    Pixel corner = readPixel(20, 20);
    EXPECT_EQ(corner.g, 255) << "the buffers were not cleared: the corner reads " << corner;
    EXPECT_EQ(cursorCounter(), counter - 1);
    // The press only changed the screen.
    EXPECT_FALSE(blower.turning) << blower;
    EXPECT_EQ(blower.x, blowerX);

    // The button is still down, so moving the pointer starts a turn at once.
    input().onDrag(600, 300);
    EXPECT_TRUE(blower.turning) << blower;
    release(GLUT_LEFT_BUTTON);
    EXPECT_FALSE(blower.turning) << blower;
    EXPECT_EQ(cursorCounter(), counter - 1);
}

TEST(InputState, TheLeftButtonTurnsTheBlowerAndAnyReleaseEndsTheTurn) {
    freshWorld(33);
    input().onMove(512, 576);
    ASSERT_EQ(blower.x, 0);
    ASSERT_EQ(blower.y, 18.75f);
    float angle = blower.angle;

    press(GLUT_LEFT_BUTTON);
    EXPECT_TRUE(blower.turning) << blower;
    EXPECT_FLOAT_EQ(blower.grabAngle, 90);
    EXPECT_EQ(blower.savedPointerX, 512);
    EXPECT_EQ(blower.savedPointerY, 576);
    // A second press while turning changes nothing.
    press(GLUT_LEFT_BUTTON);
    EXPECT_FLOAT_EQ(blower.grabAngle, 90);

    // Dragging the pointer a quarter turn round to the left of the blower.
    input().onDrag(412, 576);
    EXPECT_FLOAT_EQ(blower.angle, angle + 90);
    EXPECT_EQ(blower.x, 0);
    release(GLUT_RIGHT_BUTTON);
    EXPECT_FALSE(blower.turning) << blower;

    // With only the right button held, a drag is a plain move within the limits.
    release(GLUT_LEFT_BUTTON);
    press(GLUT_RIGHT_BUTTON);
    int desires = static_cast<int>(desireList.desires.size());
    input().onDrag(2, 700);
    EXPECT_FALSE(blower.turning) << blower;
    EXPECT_EQ(blower.x, -40);
    EXPECT_EQ(blower.y, 10);
    EXPECT_EQ(static_cast<int>(desireList.desires.size()), desires);
}

// Each test runs in a process of its own, so no motion has come before.
TEST(InputState, AClickBeforeAnyMotionActsAtTheOrigin) {
    freshWorld(34);
    press(GLUT_RIGHT_BUTTON);
    ASSERT_EQ(desireList.desires.size(), 3u);
    EXPECT_EQ(desireList.desires.back()->x, 0);
    EXPECT_EQ(desireList.desires.back()->y, 0);
}

TEST(InputState, ARightClickBesideTheEdgePutsDownADesireThatEveryBuggyRedraws) {
    freshWorld(35);
    input().onMove(20, 100);
    EXPECT_EQ(blower.x, -40);
    press(GLUT_RIGHT_BUTTON);
    release(GLUT_RIGHT_BUTTON);

    ASSERT_EQ(desireList.desires.size(), 3u);
    Desire* added = desireList.desires.back().get();
    EXPECT_FLOAT_EQ(added->x, (20 - 512) * 37.5f / 384);
    EXPECT_FLOAT_EQ(added->y, (768 - 100) * 37.5f / 384);
    EXPECT_EQ(buggySwarm.desires.back(), added);
    EXPECT_EQ(desireList.threshold(), static_cast<int>(added->radius * 5));
    int drewIt = 0;
    for (const Buggy& b : buggySwarm.buggies) {
        drewIt += b.desire == added;
    }
    EXPECT_GT(drewIt, 40);
    EXPECT_LT(drewIt, 100);
}

// Right clicks drop desires up to the list's bound and nothing after it:
// neither a desire nor a random draw nor a buggy sent elsewhere.
TEST(InputState, RightClicksDropNoDesireBeyondTheBound) {
    freshWorld(38);
    input().onMove(512, 384);
    while (desireList.desires.size() < DesireList::MAX_DESIRES) {
        press(GLUT_RIGHT_BUTTON);
        release(GLUT_RIGHT_BUTTON);
    }
    ASSERT_EQ(buggySwarm.desires.size(), DesireList::MAX_DESIRES);
    std::uint64_t before = worldDigest();
    for (int i = 0; i < 100; ++i) {
        press(GLUT_RIGHT_BUTTON);
        release(GLUT_RIGHT_BUTTON);
    }
    EXPECT_EQ(desireList.desires.size(), DesireList::MAX_DESIRES);
    EXPECT_EQ(buggySwarm.desires.size(), DesireList::MAX_DESIRES);
    EXPECT_EQ(worldDigest(), before);

    // Once one is carried off, a right click drops one again.
    desireList.desires.front()->carriedOff = true;
    desireList.update(0);
    ASSERT_EQ(desireList.desires.size(), DesireList::MAX_DESIRES - 1);
    press(GLUT_RIGHT_BUTTON);
    EXPECT_EQ(desireList.desires.size(), DesireList::MAX_DESIRES);
}

TEST(InputState, TheMiddleButtonScattersTheSwarm) {
    freshWorld(36);
    input().onMove(512, 384);
    press(GLUT_MIDDLE_BUTTON);
    for (const Buggy& b : buggySwarm.buggies) {
        EXPECT_GE(b.x, -50);
        EXPECT_LT(b.x, 50);
        EXPECT_GE(b.y, 0);
        EXPECT_LT(b.y, 75);
    }
    // Button numbers beyond the three are not stored but still handled.
    input().onButton(3, GLUT_DOWN, 0, 0);
    EXPECT_EQ(input().buttons[0], GLUT_UP);
    EXPECT_EQ(input().buttons[1], GLUT_DOWN);
}

// While paused the pointer leaves the world alone: no move, no turn, no
// scatter, no new desire; only a turn already begun ends with its release.
TEST(InputState, PausedPlayTakesNoPointerEventButTheEndOfATurn) {
    freshWorld(37);
    input().onMove(512, 576);
    press(GLUT_LEFT_BUTTON);
    ASSERT_TRUE(blower.turning) << blower;
    release(GLUT_LEFT_BUTTON);
    GamePaused = true;
    std::vector<float> spots;
    for (const Buggy& b : buggySwarm.buggies) {
        spots.push_back(b.x);
        spots.push_back(b.y);
    }
    const float x = blower.x, y = blower.y, angle = blower.angle;

    input().onMove(100, 100);
    press(GLUT_MIDDLE_BUTTON);
    release(GLUT_MIDDLE_BUTTON);
    press(GLUT_RIGHT_BUTTON);
    release(GLUT_RIGHT_BUTTON);
    input().onDrag(300, 300);
    press(GLUT_LEFT_BUTTON);
    EXPECT_FALSE(blower.turning) << "a turn began while paused";
    input().onDrag(400, 200);
    EXPECT_EQ(blower.x, x);
    EXPECT_EQ(blower.y, y);
    EXPECT_EQ(blower.angle, angle);
    EXPECT_EQ(desireList.desires.size(), 2u);
    std::vector<float> now;
    for (const Buggy& b : buggySwarm.buggies) {
        now.push_back(b.x);
        now.push_back(b.y);
    }
    EXPECT_EQ(now, spots) << "the swarm was scattered while paused";

    // A turn begun in play ends with a release that comes while paused.
    release(GLUT_LEFT_BUTTON);
    GamePaused = false;
    press(GLUT_LEFT_BUTTON);
    ASSERT_TRUE(blower.turning) << blower;
    GamePaused = true;
    release(GLUT_LEFT_BUTTON);
    EXPECT_FALSE(blower.turning) << blower;
    GamePaused = false;
}

TEST(InputState, AnyButtonEventOnAnEndScreenEndsTheProgram) {
    struct Case {
        int state, button, action;
    };
    const Case cases[] = {
        {STATE_WON, GLUT_LEFT_BUTTON, GLUT_DOWN},
        {STATE_WON, GLUT_RIGHT_BUTTON, GLUT_UP},
        {STATE_LOST, GLUT_MIDDLE_BUTTON, GLUT_DOWN},
        {STATE_LOST, GLUT_LEFT_BUTTON, GLUT_UP},
    };
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    for (const Case& c : cases) {
        EXPECT_EXIT(
            {
                GameState = c.state;
                input().onButton(c.button, c.action, 0, 0);
            },
            ::testing::ExitedWithCode(0), "")
            << "state " << c.state << " button " << c.button;
    }
}

// Paused, the keys keep their meaning: "2" and "1" hide and show the
// pointer, P resumes, and Escape, like a click on an end screen, still ends
// the game.
TEST(InputState, TheKeysKeepTheirMeaningWhilePaused) {
    openTestWindow();
    freshWorld(38);
    onKeyboard('p', 0, 0);
    ASSERT_TRUE(GamePaused);
    const int counter = cursorCounter();
    onKeyboard('2', 0, 0);
    EXPECT_EQ(cursorCounter(), counter - 1);
    onKeyboard('1', 0, 0);
    EXPECT_EQ(cursorCounter(), counter);
    EXPECT_TRUE(GamePaused);
    onKeyboard('P', 0, 0);
    EXPECT_FALSE(GamePaused);

    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            onKeyboard('p', 0, 0);
            onKeyboard(27, 0, 0);
        },
        ::testing::ExitedWithCode(0), "");
    EXPECT_EXIT(
        {
            onKeyboard('p', 0, 0);
            GameState = STATE_WON;
            input().onButton(GLUT_LEFT_BUTTON, GLUT_DOWN, 0, 0);
        },
        ::testing::ExitedWithCode(0), "");
}
