/*
 * Reads GLX's current display and drawable, overwriting both outputs even when returning false.
 */
#include "platform/x11/GlutXWindow.h"

#include <GL/glx.h>

bool glutXWindow(Display*& display, Window& window) {
    display = glXGetCurrentDisplay();
    window = glXGetCurrentDrawable();
    return display != nullptr && window != None;
}
