#pragma once

#include <X11/Xlib.h>

// GLUT keeps its X window to itself, but it is the drawable of the context
// that glutCreateWindow has just made current. Sets display and window and
// returns true once GLUT has made its window; false before.
bool glutXWindow(Display*& display, Window& window);
