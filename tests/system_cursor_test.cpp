/*
 * Drives the cursor's display counter through the keyboard callback, then directly. The first test
 * ends at -1 with a window open, while the second expects a counter at 0 and GLUT not initialised,
 * so they cannot run in that order in one process.
 */
#include "app/Callbacks.h"
#include "platform/SystemCursor.h"

#include "tests/GlWindow.h"

#include <GL/freeglut.h>
#include <gtest/gtest.h>

TEST(SystemCursor, KeysOneAndTwoMoveTheDisplayCounter) {
    openTestWindow();
    EXPECT_EQ(cursorCounter(), 0);
    struct Step {
        unsigned char key;
        int counter;
        int cursor;
    };
    // Two presses of '2' reach -2, so the first '1' gives -1 and the cursor stays hidden; only the
    // second, at 0, shows it.
    const Step steps[] = {
        {'2', -1, GLUT_CURSOR_NONE},   {'2', -2, GLUT_CURSOR_NONE},   {'1', -1, GLUT_CURSOR_NONE},
        {'1', 0, GLUT_CURSOR_INHERIT}, {'1', 1, GLUT_CURSOR_INHERIT}, {'x', 1, GLUT_CURSOR_INHERIT},
        {'2', 0, GLUT_CURSOR_INHERIT}, {'2', -1, GLUT_CURSOR_NONE},
    };
    for (const Step& step : steps) {
        onKeyboard(step.key, 0, 0);
        EXPECT_EQ(cursorCounter(), step.counter) << "after '" << step.key << "'";
        EXPECT_EQ(glutGet(GLUT_WINDOW_CURSOR), step.cursor) << "after '" << step.key << "'";
    }
    // Releases and special keys change nothing.
    onOtherKey(GLUT_KEY_LEFT, 0, 0);
    onOtherKeyUp('1', 0, 0);
    EXPECT_EQ(cursorCounter(), -1);
}

TEST(SystemCursor, WithoutAWindowOnlyTheCounterChanges) {
    EXPECT_EQ(showCursor(false), -1);
    EXPECT_EQ(showCursor(true), 0);
    warpPointer(10, 10);
    EXPECT_EQ(glutGet(GLUT_INIT_STATE), 0);
}
