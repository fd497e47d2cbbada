#pragma once

// What a frame shows; one integer for the whole game.
extern int GameState;

constexpr int STATE_TITLE = 0;
constexpr int STATE_INSTRUCTIONS = 1;
constexpr int STATE_PLAYING = 2;
constexpr int STATE_WON = 3;
constexpr int STATE_LOST = 4;

// Whether the player has paused the play scene; it stands beside the state,
// which keeps its meaning while the game is paused.
extern bool GamePaused;
