#pragma once

// The Windows cursor calls the game was designed around: on Windows the
// real ShowCursor, elsewhere a stand-in over GLUT's cursor. The cursor keeps
// a display counter: each show adds one, each hide takes one away, and the
// cursor is visible while the counter is zero or more. Without a window both
// calls change only the counter, so the game's logic can run headless.
// Each build has its own: GLUT's cursor for Linux and the page
// (platform/posix), Windows' own (platform/windows).

// Returns the counter after the change.
int showCursor(bool show);
int cursorCounter();

// Moves the system pointer to window pixel (x, y), unless warps are off.
void warpPointer(int x, int y);

// Where the game's pointer is for a pointer event that GLUT reports at
// (x, y): there on the desktop; in a page, which cannot move the system
// pointer, where the last warp and the moves since have put the game's own.
void eventPointer(int& x, int& y);
// A replay leaves the pointer to the player who watches it.
void allowPointerWarps(bool allowed);
bool pointerWarpsAllowed();
