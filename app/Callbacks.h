#pragma once

// The GLUT callbacks: each fetches the object that owns the event and hands
// the arguments on unchanged.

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

#ifdef __EMSCRIPTEN__
// The page's call once the music it fetches after the title is in the
// game's folder.
extern "C" void onMusicArrived();
#endif
