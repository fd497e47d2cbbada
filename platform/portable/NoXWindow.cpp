#include "platform/LostDisplayExit.h"
#include "platform/WindowIdentity.h"
#include "platform/WindowSizeHints.h"

// Windows and the page have no X server: no display to lose, and no X
// window that another program could destroy under the game.
void exitOnLostDisplay() {}
void exitWhenWindowDestroyed() {}

// The Windows taskbar shows the executable's own icon resource, and a
// page's icon is its own; neither has a window class.
void setWindowIdentity() {}

// Windows' window keeps the size it was created with, and a page's canvas
// has no window manager to ask.
void fixWindowSize(int, int) {}
