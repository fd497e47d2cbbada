#include "platform/SystemCursor.h"

#include "platform/web/Page.h"

// A page cannot move the system pointer: the game's own pointer moves
// instead (platform/web/PagePointer).

void warpPointer(int x, int y) {
    if (pointerWarpsAllowed()) {
        warpGamePointer(x, y);
    }
}

void eventPointer(int& x, int& y) {
    gamePointer(x, y);
}
