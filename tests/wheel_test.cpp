#include "app/InputState.h"

#include "platform/SystemCursor.h"
#include "tests/FreshWorld.h"
#include "tests/GlWindow.h"

#include <GL/glut.h>
#include <gtest/gtest.h>

namespace {

// GLUT reports each notch of the wheel as a press of button 3 (up) or 4
// (down), and some mice report more buttons beyond those.
constexpr int WHEEL_UP = 3;
constexpr int WHEEL_DOWN = 4;
constexpr int BEYOND_THE_WHEEL = 7;
constexpr int NOT_A_CLICK[] = {WHEEL_UP, WHEEL_DOWN, BEYOND_THE_WHEEL, -1};

InputState& input() {
    return *InputState::instance();
}

void notch(int button) {
    input().onButton(button, GLUT_DOWN, 0, 0);
    input().onButton(button, GLUT_UP, 0, 0);
}

} // namespace

// Scrolling over the title or the instructions leaves them on screen; only a
// click of the left, middle or right button moves on.
TEST(Wheel, NotchesLeaveTheTitleAndTheInstructionsOnScreen) {
    openTestWindow();
    freshWorld(41);
    GameState = STATE_TITLE;
    for (int button : NOT_A_CLICK) {
        notch(button);
        EXPECT_EQ(GameState, STATE_TITLE) << "button " << button;
    }
    GameState = STATE_INSTRUCTIONS;
    int counter = cursorCounter();
    for (int button : NOT_A_CLICK) {
        notch(button);
        EXPECT_EQ(GameState, STATE_INSTRUCTIONS) << "button " << button;
    }
    EXPECT_EQ(cursorCounter(), counter) << "the pointer was hidden as by play";
    input().onButton(GLUT_LEFT_BUTTON, GLUT_DOWN, 0, 0);
    EXPECT_EQ(GameState, STATE_PLAYING);
    input().onButton(GLUT_LEFT_BUTTON, GLUT_UP, 0, 0);
}

// In play a notch neither ends a turn begun with the left button nor does
// anything of its own; the buttons the game knows keep their last state.
TEST(Wheel, NotchesInPlayLeaveTheBlowerAndTheButtonsAlone) {
    openTestWindow();
    freshWorld(42);
    input().onMove(512, 400);
    input().onButton(GLUT_LEFT_BUTTON, GLUT_DOWN, 0, 0);
    ASSERT_TRUE(blower.turning);
    size_t desires = desireList.desires.size();
    for (int button : NOT_A_CLICK) {
        notch(button);
        EXPECT_TRUE(blower.turning) << "button " << button << " ended the turn";
    }
    EXPECT_EQ(desireList.desires.size(), desires);
    EXPECT_EQ(input().buttons[GLUT_LEFT_BUTTON], GLUT_DOWN);
    input().onButton(GLUT_LEFT_BUTTON, GLUT_UP, 0, 0);
    EXPECT_FALSE(blower.turning);
}

// On "Victory!" and "Game Over!" a notch does not end the game: the test
// goes on past it only because the program is still running.
TEST(Wheel, NotchesOnTheEndScreensLeaveTheGameRunning) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    for (int state : {STATE_WON, STATE_LOST}) {
        EXPECT_EXIT(
            {
                GameState = state;
                for (int button : NOT_A_CLICK) {
                    notch(button);
                }
                std::exit(GameState == state ? 7 : 8);
            },
            ::testing::ExitedWithCode(7), "")
            << "state " << state;
    }
}
