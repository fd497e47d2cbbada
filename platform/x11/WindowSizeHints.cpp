#include "platform/WindowSizeHints.h"

#include "platform/x11/GlutXWindow.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <cstdio>

void fixWindowSize(int width, int height) {
    Display* display;
    Window window;
    if (!glutXWindow(display, window)) {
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
