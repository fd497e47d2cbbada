/*
 * Tells whether GLUT is initialised and has a current window, asking in that order because
 * GLUT_INIT_STATE may be queried even before glutInit.
 */
#include "platform/GlutWindow.h"

#include <GL/freeglut.h>

bool glutWindowExists() {
    return glutGet(GLUT_INIT_STATE) && glutGetWindow() != 0;
}
