#pragma once

// A page cannot move the system pointer, so the web build keeps a pointer
// of the game's own: the page's pointer plus an offset that each warp sets
// and that stays until the next one. Right after a warp the game's pointer
// is where the warp put it, and every move after it goes on from there by
// as much as the page's pointer moves, as the system pointer does on the
// desktop after a warp.
class PagePointer {
  public:
    // The game's pointer for the page's pointer at (pageX, pageY).
    int gameX(int pageX) const;
    int gameY(int pageY) const;
    // Moves the game's pointer to (x, y) while the page's is at (pageX, pageY).
    void warp(int x, int y, int pageX, int pageY);

    int offsetX = 0;
    int offsetY = 0;
};
