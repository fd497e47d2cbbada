#include "platform/LostDisplayExit.h"
#include "platform/WindowIdentity.h"
#include "platform/WindowSizeHints.h"

// Windows has no X server: no display to lose and no X window to watch.
void exitOnLostDisplay() {}
void exitWhenWindowDestroyed() {}

// The taskbar shows the executable's own icon resource.
void setWindowIdentity() {}

// The window keeps the size it was created with.
void fixWindowSize(int, int) {}
