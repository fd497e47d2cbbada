#include "platform/SystemCursor.h"

#ifdef __EMSCRIPTEN__
#include "platform/web/Page.h"
#include <GL/glut.h>
#else
#include <GL/freeglut.h>
#endif

namespace {

int displayCounter = 0;
bool warpsAllowed = true;

bool windowExists() {
#ifdef __EMSCRIPTEN__
    // The page's canvas is the window, there before the game starts; the
    // hidden cursor is the canvas's CSS cursor, which glutSetCursor sets.
    return true;
#else
    return glutGet(GLUT_INIT_STATE) && glutGetWindow() != 0;
#endif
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

void allowPointerWarps(bool allowed) {
    warpsAllowed = allowed;
}

void warpPointer(int x, int y) {
    if (!warpsAllowed) {
        return;
    }
#ifdef __EMSCRIPTEN__
    warpGamePointer(x, y);
#else
    if (windowExists()) {
        glutWarpPointer(x, y);
    }
#endif
}
