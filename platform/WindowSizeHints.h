#pragma once

// Asks the window manager for a window of exactly this size. A tiling
// manager otherwise stretches the game's window over the screen, and the
// fixed 1024 by 768 view no longer matches the pointer. Call it once, right
// after the window has been created and placed; nothing happens on Windows,
// where the window keeps the size it was created with.
void fixWindowSize(int width, int height);
