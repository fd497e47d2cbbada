#include "platform/SystemCursor.h"

#include <GL/freeglut.h>

namespace {

int displayCounter = 0;

bool windowExists() {
    return glutGet(GLUT_INIT_STATE) && glutGetWindow() != 0;
}

#ifdef _WIN32
// freeglut shows the cursor once as it creates the window, which leaves
// Windows' counter at 1 where the game expects 0: that step is taken back
// the first time the game touches the cursor, or one hide would not hide it.
bool counterSettled = false;

void settleCounter() {
    if (!counterSettled) {
        ShowCursor(FALSE);
        counterSettled = true;
    }
}
#endif

} // namespace

int showCursor(bool show) {
#ifdef _WIN32
    if (windowExists()) {
        settleCounter();
        displayCounter = ShowCursor(show ? TRUE : FALSE);
        return displayCounter;
    }
#endif
    displayCounter += show ? 1 : -1;
    if (windowExists()) {
        glutSetCursor(displayCounter >= 0 ? GLUT_CURSOR_INHERIT : GLUT_CURSOR_NONE);
    }
    return displayCounter;
}

int cursorCounter() {
    return displayCounter;
}

void warpPointer(int x, int y) {
    if (windowExists()) {
        glutWarpPointer(x, y);
    }
}
