#include "platform/SystemCursor.h"

#include "platform/GlutWindow.h"

#include <GL/glut.h>

// Linux's and the page's cursor is GLUT's, shown or hidden as the game's
// counter says; the page's hidden cursor is the canvas's CSS cursor, which
// glutSetCursor sets.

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
