#include "app/Callbacks.h"

#include "app/FrameClock.h"
#include "app/GameHook.h"
#include "app/GameLoader.h"
#include "app/GameState.h"
#include "app/InputState.h"
#include "platform/EventLoop.h"
#include "platform/SystemCursor.h"
#include "render/Camera.h"
#include "sound/SoundBank.h"

#include <GL/glut.h>

namespace {

// A changed picture gets its first frame, and frames go on from there if
// it moves.
void showChange(bool changed) {
    if (changed) {
        askForFrames();
        glutPostRedisplay();
    }
}

// True when the button turned the page (title, instructions, play).
bool buttonEvent(const PlayerInput& input) {
    int shown = GameState;
    InputState::instance()->onButton(input.button, input.state, input.x, input.y);
    if (GameState == shown) {
        return false;
    }
    FrameClock::instance()->pictureChanged();
    return true;
}

// True when the key paused or resumed play.
bool keyEvent(unsigned char key) {
    // Fetched only so that the input state exists, as for every input event.
    InputState::instance();
    switch (key) {
    case KEY_ESCAPE:
        endGame();
        return false;
    case KEY_SHOW_CURSOR:
        showCursor(true);
        return false;
    case KEY_HIDE_CURSOR:
        showCursor(false);
        return false;
    case KEY_PAUSE:
    case KEY_PAUSE_CAPITAL:
        FrameClock::instance()->togglePause();
        // One frame to show the word, or to take it away again.
        return true;
    case KEY_MUTE:
    case KEY_MUTE_CAPITAL:
        SoundBank::instance()->setMuted(!SoundBank::instance()->muted);
        return false;
    default:
        return false;
    }
}

} // namespace

void registerCallbacks() {
    glutReshapeFunc(onReshape);
    glutDisplayFunc(onDisplay);
    glutIdleFunc(onIdle);
    glutMotionFunc(onMotion);
    glutPassiveMotionFunc(onPassiveMotion);
    glutMouseFunc(onMouse);
    glutKeyboardFunc(onKeyboard);
    glutKeyboardUpFunc(onOtherKeyUp);
    glutSpecialFunc(onOtherKey);
    glutSpecialUpFunc(onOtherKey);
    watchWindowStatus(onWindowStatus);
}

void onReshape(int width, int height) {
    Camera::instance()->reshape(width, height);
    // A still picture is drawn again at the new size; not every GLUT asks
    // for that frame itself after a reshape (the browser's does not).
    glutPostRedisplay();
}

void onDisplay() {
    FrameClock::instance()->display();
    // The frame may have ended play (won, lost) or followed an expose of a
    // still picture: the idle loop goes on only while something moves.
    askForFrames();
}

void onIdle() {
    // Fetched only so that the clock exists before the first frame.
    FrameClock::instance();
    glutPostRedisplay();
}

// The game's own pointer, which in a page is not where GLUT reports the
// event (platform/SystemCursor.h), is what the game and a recording take.
void onMotion(int x, int y) {
    eventPointer(x, y);
    showChange(playerInput(PlayerInput::motion(true, x, y)));
}

void onPassiveMotion(int x, int y) {
    eventPointer(x, y);
    showChange(playerInput(PlayerInput::motion(false, x, y)));
}

void onMouse(int button, int state, int x, int y) {
    eventPointer(x, y);
    showChange(playerInput(PlayerInput::mouseButton(button, state, x, y)));
}

void onKeyboard(unsigned char key, int, int) {
    showChange(playerInput(PlayerInput::pressedKey(key)));
}

void onOtherKey(int, int, int) {
    // Fetched only so that the input state exists; the key means nothing.
    InputState::instance();
}

void onOtherKeyUp(unsigned char, int, int) {
    // Fetched only so that the input state exists; the key means nothing.
    InputState::instance();
}

void onWindowStatus(int state) {
    // Partly covered still counts as seen: some of the field shows.
    FrameClock::instance()->shown =
        state == GLUT_FULLY_RETAINED || state == GLUT_PARTIALLY_RETAINED;
    // An iconified window is put away, not just covered: its music must not
    // play on, so play pauses as P pauses it.
    if (state == GLUT_HIDDEN) {
        pauseGame();
    }
    askForFrames();
}

void pauseGame() {
    if (GameHook::active != nullptr && !GameHook::active->gamePauses()) {
        return;
    }
    if (!GamePaused) {
        // The P it stands for, on the player's own path, so that a
        // recording holds the P too.
        playerInput(PlayerInput::pressedKey(KEY_PAUSE));
    }
}

void askForFrames() {
    if (GameHook::active != nullptr && GameHook::active->pacesFrames()) {
        return;
    }
    glutIdleFunc(FrameClock::instance()->wantsFrames() ? onIdle : nullptr);
}

bool playerInput(const PlayerInput& input) {
    if (GameHook::active != nullptr && !GameHook::active->playerInput(input)) {
        return false;
    }
    return playInput(input);
}

bool playInput(const PlayerInput& input) {
    switch (input.kind) {
    case PlayerInput::MOVE:
        InputState::instance()->onMove(input.x, input.y);
        return false;
    case PlayerInput::DRAG:
        InputState::instance()->onDrag(input.x, input.y);
        return false;
    case PlayerInput::BUTTON:
        return buttonEvent(input);
    default:
        return keyEvent(input.key);
    }
}

void endGame() {
    if (GameHook::active != nullptr && !GameHook::active->gameEnds()) {
        return;
    }
    FrameClock::shutdown();
    leaveGame();
}

void onMusicArrived() {
    GameLoader::instance()->startMusic();
}
