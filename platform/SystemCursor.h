#pragma once

// The Windows cursor calls the game was designed around: on Windows the
// real ShowCursor, elsewhere a stand-in over GLUT's cursor. The cursor keeps
// a display counter: each show adds one, each hide takes one away, and the
// cursor is visible while the counter is zero or more. Without a window both
// calls change only the counter, so the game's logic can run headless.

// Returns the counter after the change.
int showCursor(bool show);
int cursorCounter();

// Moves the system pointer to window pixel (x, y), unless warps are off.
void warpPointer(int x, int y);
// A replay leaves the pointer to the player who watches it.
void allowPointerWarps(bool allowed);
