#include "platform/PageGame.h"

#include "app/Callbacks.h"
#include "app/GameState.h"
#include "app/InputState.h"
#include "render/Camera.h"
#include "sound/SoundBank.h"
#include "world/Blower.h"
#include "world/WorldObjects.h"

#include <GL/glut.h>

void pageGamePointer(int& x, int& y) {
    x = InputState::instance()->pixelX;
    y = InputState::instance()->pixelY;
}

bool pageGamePlaying() {
    return GameState == STATE_PLAYING;
}

void pageGameBlower(double& x, double& y) {
    x = Camera::WINDOW_WIDTH / 2 + blower.x / Camera::UNITS_PER_PIXEL;
    y = Camera::WINDOW_HEIGHT - blower.y / Camera::UNITS_PER_PIXEL;
}

bool pageGameMuted() {
    return SoundBank::instance()->muted;
}

int pageGameState() {
    return GameState;
}

void pageGamePutAway() {
    pauseGame();
    askForFrames();
    // One frame to show the word Paused once the page is seen again.
    glutPostRedisplay();
}

void pageGameMotion(bool held, int x, int y) {
    if (held) {
        onMotion(x, y);
    } else {
        onPassiveMotion(x, y);
    }
}

void pageGameButton(int button, int state, int x, int y) {
    onMouse(button, state, x, y);
}

void pageGameKey(unsigned char key) {
    // GLUT's key events tell where the pointer was, which no key uses.
    onKeyboard(key, 0, 0);
}
