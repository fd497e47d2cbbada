#include "platform/SystemCursor.h"
#include "platform/freeglut/GlutWindow.h"

#include <GL/freeglut.h>

namespace {

bool warpsAllowed = true;

} // namespace

void allowPointerWarps(bool allowed) {
    warpsAllowed = allowed;
}

void warpPointer(int x, int y) {
    if (warpsAllowed && glutWindowExists()) {
        glutWarpPointer(x, y);
    }
}

// The desktop's GLUT reports each event where the system pointer is.
void eventPointer(int&, int&) {}
