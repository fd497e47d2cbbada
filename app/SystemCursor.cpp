/*
 * Keeps a running count of shows and hides; GLUT hides the pointer while it is negative.
 */
#include "app/SystemCursor.h"

#include <GL/freeglut.h>

namespace {

int displayCounter = 0;

bool windowExists() {
    return glutGet(GLUT_INIT_STATE) && glutGetWindow() != 0;
}

} // namespace

int showCursor(bool show) {
    // Two hides need two shows: 0, -1, -2, -1, 0.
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
