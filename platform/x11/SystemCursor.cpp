/*
 * Counts shows against hides and hides the window's cursor while the count is negative: two hides
 * need two shows.
 */
#include "platform/SystemCursor.h"

#include "platform/freeglut/GlutWindow.h"

#include <GL/freeglut.h>

namespace {

int displayCounter = 0;

} // namespace

int showCursor(bool show) {
    displayCounter += show ? 1 : -1;
    if (glutWindowExists()) {
        glutSetCursor(displayCounter >= 0 ? GLUT_CURSOR_INHERIT : GLUT_CURSOR_NONE);
    }
    return displayCounter;
}

int cursorCounter() {
    return displayCounter;
}
