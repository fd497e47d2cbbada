#pragma once

// The web build's stand-ins for what a page does not have: the pointer
// warp, key repeat switched off, and the way out of the page's loop.

// Replaces GLUT's pointer position (which the browser's GLUT reports one
// event late) by the game's own pointer (PagePointer).
void gamePointer(int& x, int& y);
// Moves the game's pointer to window pixel (x, y); the game then gets a
// motion event there, as from a warp on the desktop.
void warpGamePointer(int x, int y);
// Readies the page for the game: held keys give one key event, not a
// stream of repeats, and the program lives on between events until it
// leaves the page, even while no timer of GLUT's is waiting (paused). The
// browser keeps every key the game does not use, the wheel is no click,
// only presses that begin on the canvas count, touch plays the game
// (TouchGestures), and a page put out of sight pauses play.
void preparePage();
// Ends the program as exit(status) does, static destructors and all, and
// stops the page's loop for good; the page then shows its closing panel.
void leavePage(int status);
