#include "app/Callbacks.h"

#include "app/FrameClock.h"
#include "app/InputState.h"
#include "platform/SystemCursor.h"
#include "render/Camera.h"

#include <GL/glut.h>
#include <cstdlib>

#ifdef __EMSCRIPTEN__
#include "platform/web/Page.h"
#endif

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
#ifndef __EMSCRIPTEN__
    // A page the browser does not show gets no frames at all.
    glutWindowStatusFunc(onWindowStatus);
#endif
}

void onReshape(int width, int height) {
    Camera::instance()->reshape(width, height);
}

void onDisplay() {
    FrameClock::instance()->display();
}

void onIdle() {
    // Fetched only so that the clock exists before the first frame.
    FrameClock::instance();
    glutPostRedisplay();
}

void onMotion(int x, int y) {
#ifdef __EMSCRIPTEN__
    gamePointer(x, y);
#endif
    InputState::instance()->onDrag(x, y);
}

void onPassiveMotion(int x, int y) {
#ifdef __EMSCRIPTEN__
    gamePointer(x, y);
#endif
    InputState::instance()->onMove(x, y);
}

void onMouse(int button, int state, int x, int y) {
#ifdef __EMSCRIPTEN__
    gamePointer(x, y);
#endif
    InputState::instance()->onButton(button, state, x, y);
}

void onKeyboard(unsigned char key, int, int) {
    // Fetched only so that the input state exists, as for every input event.
    InputState::instance();
    switch (key) {
    case KEY_ESCAPE:
        // Made if need be, so that shutdown always has a clock to free.
        FrameClock::instance();
        FrameClock::shutdown();
#ifdef __EMSCRIPTEN__
        leavePage();
        return;
#else
        std::exit(0);
#endif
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
    askForFrames();
}

void askForFrames() {
    glutIdleFunc(FrameClock::instance()->wantsFrames() ? onIdle : nullptr);
}
