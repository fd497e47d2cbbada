#pragma once

// When the X server goes away, or another program kills the game's
// connection or destroys its window, the game ends at once with one line on
// standard error and status 1. Xlib's own handlers print a dump and call
// exit(), whose handlers then talk to a display that is gone: GLUT closes
// it, and a GL driver caught in the middle of a call waits on its lock for
// good. Install once, before GLUT opens the display; nothing happens on
// Windows or in a browser, where there is no X.
void exitOnLostDisplay();

// GLUT passes no word on when another program destroys the window, and a
// game whose window is out of sight draws nothing that would fail: it would
// wait unseen for good. So the window is looked for twice a second, and its
// absence ends the game like any X error. Call once, right after the window
// has been created; nothing happens on Windows or in a browser.
void exitWhenWindowDestroyed();
