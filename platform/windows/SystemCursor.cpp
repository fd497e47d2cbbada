#include "platform/SystemCursor.h"

#include "platform/GlutWindow.h"

#include <windows.h>

namespace {

int displayCounter = 0;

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

} // namespace

int showCursor(bool show) {
    if (!glutWindowExists()) {
        displayCounter += show ? 1 : -1;
        return displayCounter;
    }
    settleCounter();
    displayCounter = ShowCursor(show ? TRUE : FALSE);
    return displayCounter;
}

int cursorCounter() {
    return displayCounter;
}
