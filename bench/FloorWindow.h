#pragma once

#include <GL/glut.h>

// The game's window as the bare programs open it: the same size, display
// mode and place, nothing else.
inline void openFloorWindow(int& argc, char** argv) {
    glutInit(&argc, argv);
    glutInitDisplayMode(GLUT_RGBA | GLUT_DOUBLE | GLUT_DEPTH);
    glutInitWindowSize(1024, 768);
    glutCreateWindow("Floor");
    glutPositionWindow(100, 100);
}
