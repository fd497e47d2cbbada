#pragma once

// What GLUT's loop does one way on the desktop (platform/freeglut) and
// another in a page (platform/web).

// Readies the loop for the game, once its callbacks are registered: a held
// key gives one key event, not a stream of repeats; in a page the program
// also lives on between events, even while no timer is waiting (paused).
void prepareEventLoop();

// Has GLUT tell onStatus whenever the window is shown, covered or hidden. A
// page the browser does not show gets no frames at all, so nothing is told.
void watchWindowStatus(void (*onStatus)(int state));

// Ends the game as exit(status) does, static destructors and all. On the
// desktop it does not return; in a page it stops the page's loop for good
// and returns, and the caller returns at once to what the page was doing.
void leaveGame(int status = 0);

// Whether the start-up builds the title alone before the first frame and
// the rest after it, in the time the loop has free (callWhenIdle): in a
// page, which shows nothing until its first frame and decodes its pictures
// one after the other on its one thread. The desktop reads them side by
// side and builds everything before the first frame.
bool titleFirst();

// Has the loop call work once, after the frame it draws next has been
// shown, when no event waits. One call waits at a time.
void callWhenIdle(void (*work)());

// Lets a moment pass in the idle loop of a replay that waits for its next
// frame's recorded time: on the desktop it sleeps, so as not to spin; in a
// page it returns at once, since the browser calls the idle loop from its
// timers and draws each frame on its own animation frame.
void restIdleLoop(int milliseconds);
