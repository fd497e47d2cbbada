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

namespace {

constexpr unsigned char KEY_ESCAPE = 27;
constexpr unsigned char KEY_SHOW_CURSOR = '1';
constexpr unsigned char KEY_HIDE_CURSOR = '2';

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
