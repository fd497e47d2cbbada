#include "platform/LostDisplayExit.h"

#include "platform/x11/GlutXWindow.h"

#include "support/PrintableText.h"

#include <GL/freeglut.h>
#include <GL/glx.h>
#include <X11/Xlib.h>
#include <csignal>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace {

// Straight to the file descriptor: the C library's stream may be pointed
// elsewhere while the sound loads, and nothing may be left in a buffer.
[[noreturn]] void endWith(const char* line) {
    ssize_t written = write(STDERR_FILENO, line, std::strlen(line));
    (void)written;
    // No exit handlers: they would close the display and the GL context.
    _exit(1);
}

int onLostConnection(Display* display) {
    char line[256];
    std::snprintf(line, sizeof line, "zavrelle: lost the connection to the X display %s\n",
                  printable(DisplayString(display)).c_str());
    endWith(line);
}

// The GLX extension's first error code on the game's display, once the
// window is there; until then no GLX error is told apart. Its errors, as
// the GLX protocol numbers them from that code, that name a drawable or a
// window that is no more.
int glxErrorBase = -1;
constexpr int GLX_BAD_DRAWABLE = 2;
constexpr int GLX_BAD_CURRENT_WINDOW = 5;
constexpr int GLX_BAD_WINDOW = 12;

// Whether the error says that the window, or GLX's drawable of it, is gone.
bool windowGone(const XErrorEvent* error) {
    int code = error->error_code;
    return code == BadWindow || code == BadDrawable ||
           (glxErrorBase >= 0 && (code == glxErrorBase + GLX_BAD_DRAWABLE ||
                                  code == glxErrorBase + GLX_BAD_CURRENT_WINDOW ||
                                  code == glxErrorBase + GLX_BAD_WINDOW));
}

// An X error that no library was waiting for ends the game as Xlib's own
// handler would, in one line: most often the window was destroyed under it.
int onError(Display* display, XErrorEvent* error) {
    if (windowGone(error)) {
        endWith("zavrelle: the window was destroyed by another program\n");
    }
    char text[128];
    XGetErrorText(display, error->error_code, text, sizeof text);
    char line[256];
    std::snprintf(line, sizeof line, "zavrelle: X error %s in request %d.%d\n", text,
                  error->request_code, error->minor_code);
    endWith(line);
}

// GLUT's own failures, such as a context it cannot make on a display that
// has just gone, end the game the same way: GLUT's way would say so, then
// close the display in its exit handlers and be reported again.
void onGlutError(const char* format, va_list arguments) {
    char text[200];
    std::vsnprintf(text, sizeof text, format, arguments);
    char line[256];
    std::snprintf(line, sizeof line, "zavrelle: %s\n", printable(text).c_str());
    endWith(line);
}

constexpr unsigned WINDOW_LOOK_MS = 500;
Display* watchedDisplay = nullptr;
Window watchedWindow = None;

// A window that is gone answers with BadWindow, which onError reports.
void lookForWindow(int) {
    XWindowAttributes attributes;
    XGetWindowAttributes(watchedDisplay, watchedWindow, &attributes);
    glutTimerFunc(WINDOW_LOOK_MS, lookForWindow, 0);
}

} // namespace

void exitOnLostDisplay() {
    // A write to a server that has just gone would end the game by SIGPIPE,
    // silently; ignored, it fails, and the lost connection is reported.
    std::signal(SIGPIPE, SIG_IGN);
    XSetIOErrorHandler(onLostConnection);
    XSetErrorHandler(onError);
    glutInitErrorFunc(onGlutError);
}

void exitWhenWindowDestroyed() {
    if (glutXWindow(watchedDisplay, watchedWindow)) {
        int eventBase = 0;
        int errorBase = 0;
        // Asked here, since an error handler may send no request of its own.
        if (glXQueryExtension(watchedDisplay, &errorBase, &eventBase)) {
            glxErrorBase = errorBase;
        }
        glutTimerFunc(WINDOW_LOOK_MS, lookForWindow, 0);
    }
}
