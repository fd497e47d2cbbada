/*
 * Holds the game's one state, starting at the title, unpaused.
 */
#include "app/GameState.h"

int GameState = STATE_TITLE;
bool GamePaused = false;
