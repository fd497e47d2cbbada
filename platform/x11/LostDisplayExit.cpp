#include "platform/LostDisplayExit.h"

#include "platform/x11/GlutXWindow.h"

#include <GL/glut.h>
#include <X11/Xlib.h>
#include <csignal>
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
                  DisplayString(display));
    endWith(line);
}

// An X error that no library was waiting for ends the game as Xlib's own
// handler would, in one line: most often the window was destroyed under it.
int onError(Display* display, XErrorEvent* error) {
    if (error->error_code == BadWindow || error->error_code == BadDrawable) {
        endWith("zavrelle: the window was destroyed by another program\n");
    }
    char text[128];
    XGetErrorText(display, error->error_code, text, sizeof text);
    char line[256];
    std::snprintf(line, sizeof line, "zavrelle: X error %s in request %d.%d\n", text,
                  error->request_code, error->minor_code);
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
}

void exitWhenWindowDestroyed() {
    if (glutXWindow(watchedDisplay, watchedWindow)) {
        glutTimerFunc(WINDOW_LOOK_MS, lookForWindow, 0);
    }
}
