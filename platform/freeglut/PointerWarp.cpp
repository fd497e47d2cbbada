#include "platform/GlutWindow.h"
#include "platform/SystemCursor.h"

#include <GL/freeglut.h>

void warpPointer(int x, int y) {
    if (pointerWarpsAllowed() && glutWindowExists()) {
        glutWarpPointer(x, y);
    }
}

// The desktop's GLUT reports each event where the system pointer is.
void eventPointer(int&, int&) {}
