#include "platform/WindowSizeHints.h"

// A page's canvas has no window manager to ask.
#if defined(_WIN32) || defined(__EMSCRIPTEN__)

void fixWindowSize(int, int) {}

#else

#include <GL/glx.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <cstdio>

void fixWindowSize(int width, int height) {
    // GLUT keeps its X window to itself, but it is the drawable of the
    // context that glutCreateWindow has just made current.
    Display* display = glXGetCurrentDisplay();
    Window window = glXGetCurrentDrawable();
    if (display == nullptr || window == None) {
        return;
    }
    XSizeHints* hints = XAllocSizeHints();
    if (hints == nullptr) {
        return;
    }
    // Minimum equal to maximum is how an X client asks for a fixed size,
    // which makes a tiling manager float the window instead.
    hints->flags = PMinSize | PMaxSize;
    hints->min_width = hints->max_width = width;
    hints->min_height = hints->max_height = height;
    XSetWMNormalHints(display, window, hints);
    XFree(hints);
    // A window manager takes the window over when GLUT maps it, and reads
    // the hints only then: map it once more. Without a manager (it would own
    // the screen's WM_Sn selection) the hints stand as they are.
    char selection[32];
    std::snprintf(selection, sizeof selection, "WM_S%d", DefaultScreen(display));
    if (XGetSelectionOwner(display, XInternAtom(display, selection, False)) != None) {
        XUnmapWindow(display, window);
        XMapWindow(display, window);
    }
    XFlush(display);
}

#endif
