#include "app/Callbacks.h"

#include "app/FrameClock.h"
#include "app/GameRecorder.h"
#include "app/GameReplay.h"
#include "app/GameState.h"
#include "app/InputState.h"
#include "app/ReplayFile.h"
#include "platform/EventLoop.h"
#include "platform/SystemCursor.h"
#include "render/Camera.h"
#include "sound/SoundBank.h"

#include <GL/glut.h>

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

void onMotion(int x, int y) {
    eventPointer(x, y);
    InputState::instance()->onDrag(x, y);
}

void onPassiveMotion(int x, int y) {
    eventPointer(x, y);
    InputState::instance()->onMove(x, y);
}

void onMouse(int button, int state, int x, int y) {
    eventPointer(x, y);
    if (buttonEvent(button, state, x, y)) {
        // A click has turned the page: its first frame is drawn, and frames
        // go on from there if it moves.
        askForFrames();
        glutPostRedisplay();
    }
}

bool buttonEvent(int button, int state, int x, int y) {
    int shown = GameState;
    InputState::instance()->onButton(button, state, x, y);
    if (GameState == shown) {
        return false;
    }
    FrameClock::instance()->pictureChanged();
    return true;
}

void onKeyboard(unsigned char key, int, int) {
    // Fetched only so that the input state exists, as for every input event.
    InputState::instance();
    switch (key) {
    case KEY_ESCAPE:
        // Made if need be, so that shutdown always has a clock to free.
        FrameClock::instance();
        FrameClock::shutdown();
        leaveGame();
        return;
    case KEY_SHOW_CURSOR:
        showCursor(true);
        break;
    case KEY_HIDE_CURSOR:
        showCursor(false);
        break;
    case KEY_PAUSE:
    case KEY_PAUSE_CAPITAL:
        FrameClock::instance()->togglePause();
        askForFrames();
        // One frame to show the word, or to take it away again.
        glutPostRedisplay();
        break;
    case KEY_MUTE:
    case KEY_MUTE_CAPITAL:
        SoundBank::instance()->setMuted(!SoundBank::instance()->muted);
        break;
    default:
        break;
    }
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
    if (GameReplay::active != nullptr) {
        // A replay that is put away holds its playback instead: the world
        // pauses only where the recording says so.
        GameReplay::active->holdPlayback();
        return;
    }
    if (!GamePaused) {
        // Recorded as the P it stands for, so that the replay pauses here too.
        if (GameRecorder::active != nullptr) {
            GameRecorder::active->write(ReplayFile::keyEvent(KEY_PAUSE));
        }
        FrameClock::instance()->togglePause();
    }
}

void askForFrames() {
    // A replay keeps its own idle loop, which goes at the recording's pace.
    if (GameReplay::active != nullptr) {
        return;
    }
    glutIdleFunc(FrameClock::instance()->wantsFrames() ? onIdle : nullptr);
}

void onMusicArrived() {
    FrameClock::instance()->startMusic();
}
