#include "platform/GlutWindow.h"

// The page's canvas is the window, there before the game starts.
bool glutWindowExists() {
    return true;
}
