#pragma once

// The game as its page sees it: the few things the page (platform/web) asks
// of the game and hands it, answered by the game's shell (app/). Every
// build has the answers; only the page asks.

// The game's pointer in window pixels, as its last event put it: a finger
// takes the pointer over from there.
void pageGamePointer(int& x, int& y);
// Whether play shows, where a tap drops a desire.
bool pageGamePlaying();
// Where the blower stands, in window pixels: a twist turns it about there.
void pageGameBlower(double& x, double& y);
bool pageGameMuted();
// What the game shows (app/GameState.h), which the closing panel tells.
int pageGameState();
// The page is out of sight and gets no frames, but its sound would play on:
// play pauses, as P pauses it.
void pageGamePutAway();

// The page's own inputs (a finger, its buttons, the motion that follows a
// warp), as the player's mouse and keys, by GLUT's numbers.
void pageGameMotion(bool held, int x, int y);
void pageGameButton(int button, int state, int x, int y);
void pageGameKey(unsigned char key);
