#pragma once

// When the X server goes away, or another program kills the game's
// connection or destroys its window, the game ends at once with one line on
// standard error and status 1. Xlib's own handlers print a dump and call
// exit(), whose handlers then talk to a display that is gone: GLUT closes
// it, and a GL driver caught in the middle of a call waits on its lock for
// good. Install once, before GLUT opens the display; nothing happens on
// Windows, where there is no X.
void exitOnLostDisplay();
