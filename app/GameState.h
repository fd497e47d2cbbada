#pragma once

// What a frame shows; one integer for the whole game.
extern int GameState;

constexpr int STATE_TITLE = 0;
constexpr int STATE_INSTRUCTIONS = 1;
constexpr int STATE_PLAYING = 2;
constexpr int STATE_WON = 3;
constexpr int STATE_LOST = 4;
