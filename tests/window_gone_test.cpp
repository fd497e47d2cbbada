// GLX's own word that the game's drawable is gone ends the game like the X
// server's: the window was destroyed by another program, in one line.
#include "platform/LostDisplayExit.h"

#include "tests/GlWindow.h"

#include <gtest/gtest.h>

// After the test framework: Xlib's macros would change its names.
#include <GL/glx.h>

namespace {

TEST(WindowGone, GlxBadDrawableSaysTheWindowWasDestroyed) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            exitOnLostDisplay();
            openTestWindow();
            exitWhenWindowDestroyed();
            // GLX answers a drawable that is not one with its BadDrawable.
            unsigned int width = 0;
            glXQueryDrawable(glXGetCurrentDisplay(), None, GLX_WIDTH, &width);
        },
        testing::ExitedWithCode(1), "^zavrelle: the window was destroyed by another program\n$");
}

} // namespace
