// The least a program can do to show what the game shows first: the same
// window in the same display mode, cleared and swapped every frame.

#include "bench/FloorWindow.h"

#include <GL/glut.h>

namespace {

void display() {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glutSwapBuffers();
}

void idle() {
    glutPostRedisplay();
}

} // namespace

int main(int argc, char** argv) {
    openFloorWindow(argc, argv);
    glutDisplayFunc(display);
    glutIdleFunc(idle);
    glClearColor(1, 1, 1, 1);
    glutMainLoop();
    return 0;
}
