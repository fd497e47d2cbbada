#include "platform/LostDisplayExit.h"
#include "platform/WindowIdentity.h"
#include "platform/WindowSizeHints.h"

// A page has no X server to lose, and its canvas cannot be destroyed
// under it by another program.
void exitOnLostDisplay() {}
void exitWhenWindowDestroyed() {}

// A page's icon is its own, and it has no window class.
void setWindowIdentity() {}

// A page's canvas has no window manager to ask.
void fixWindowSize(int, int) {}
