#include "platform/SystemCursor.h"

#include "platform/web/Page.h"

#include <GL/glut.h>

namespace {

int displayCounter = 0;

} // namespace

// The page's canvas is the window, there before the game starts; the hidden
// cursor is the canvas's CSS cursor, which glutSetCursor sets.
int showCursor(bool show) {
    displayCounter += show ? 1 : -1;
    glutSetCursor(displayCounter >= 0 ? GLUT_CURSOR_INHERIT : GLUT_CURSOR_NONE);
    return displayCounter;
}

int cursorCounter() {
    return displayCounter;
}

void warpPointer(int x, int y) {
    if (pointerWarpsAllowed()) {
        warpGamePointer(x, y);
    }
}

void eventPointer(int& x, int& y) {
    gamePointer(x, y);
}
