#pragma once

#include "app/PlayerInput.h"

// The GLUT callbacks: each fetches the object that owns the event and hands
// the arguments on unchanged. The player's own input (the motions, the
// buttons, the keys) goes through the hook (app/GameHook.h) first.

constexpr unsigned char KEY_ESCAPE = 27;
constexpr unsigned char KEY_SHOW_CURSOR = '1';
constexpr unsigned char KEY_HIDE_CURSOR = '2';
// GLUT reports no Pause key; the letter does, in either case.
constexpr unsigned char KEY_PAUSE = 'p';
constexpr unsigned char KEY_PAUSE_CAPITAL = 'P';
constexpr unsigned char KEY_MUTE = 'm';
constexpr unsigned char KEY_MUTE_CAPITAL = 'M';

void registerCallbacks();

void onReshape(int width, int height);
void onDisplay();
void onIdle();
void onMotion(int x, int y);
void onPassiveMotion(int x, int y);
void onMouse(int button, int state, int x, int y);
void onKeyboard(unsigned char key, int x, int y);
// Key releases and special keys have no effect.
void onOtherKey(int key, int x, int y);
void onOtherKeyUp(unsigned char key, int x, int y);
// Hidden or fully covered, the window gets no frames until it shows again;
// iconified, it also pauses play.
void onWindowStatus(int state);
// Pauses play as P does, unless it is paused already; P resumes it.
void pauseGame();
// Asks for frames from the idle loop while the clock wants them, and stops.
void askForFrames();

// The player's input on its way to the game: shown to the hook, which may
// keep it from the game, then played. True when it changed the picture,
// which the window then draws.
bool playerInput(const PlayerInput& input);
// What an input does to the game (the world, the game state, the clock),
// with no call to GLUT, so that it also plays without a window. True when
// it changed the picture: it turned the page, or paused or resumed play.
bool playInput(const PlayerInput& input);
// Ends the game, as Escape and the click on an end screen do.
void endGame();

// The page's call once the music it fetches after the title is in the
// game's folder; the desktop's music is there from the start.
extern "C" void onMusicArrived();
