#include "app/InputState.h"

#include "app/Callbacks.h"
#include "app/GameState.h"
#include "platform/SystemCursor.h"
#include "render/Camera.h"
#include "world/Blower.h"
#include "world/BuggySwarm.h"
#include "world/Desire.h"
#include "world/DesireList.h"
#include "world/WorldObjects.h"

#include <GL/glut.h>
#include <algorithm>

InputState* InputState::instance() {
    static InputState* input = new InputState();
    return input;
}

void InputState::setPointer(double px, double py) {
    const Camera* camera = Camera::instance();
    int w = camera->width();
    int h = camera->height();
    px = std::clamp(px, 0.0, static_cast<double>(w));
    py = std::clamp(py, 0.0, static_cast<double>(h));
    float sx = static_cast<float>(px - w / 2);
    float sy = static_cast<float>(py - h / 2);
    // One factor for both axes, so that pixels are square in world units.
    double s = 1.0 / (h / 2);
    worldX = static_cast<float>(camera->halfExtent() * (sx * s) - camera->positionX());
    worldY = static_cast<float>(camera->halfExtent() * -(sy * s) - camera->positionY());
}

void InputState::onMove(int x, int y) {
    pixelX = x;
    pixelY = y;
    setPointer(x, y);
    handlePlayMotion(worldX, worldY, false);
}

void InputState::onDrag(int x, int y) {
    pixelX = x;
    pixelY = y;
    setPointer(x, y);
    // Only the left button turns the blower; a drag with another is a plain move.
    handlePlayMotion(worldX, worldY, buttons[GLUT_LEFT_BUTTON] == GLUT_DOWN);
}

void InputState::onButton(int button, int state, int, int) {
    // GLUT reports each notch of the wheel as a press of a button beyond
    // the three, and a browser its back and forward buttons: none is a click.
    if (button < 0 || button >= BUTTON_COUNT) {
        return;
    }
    buttons[button] = static_cast<std::int16_t>(state);
    if (state == GLUT_DOWN && GameState == STATE_TITLE) {
        GameState = STATE_INSTRUCTIONS;
        return;
    }
    if (state == GLUT_DOWN && GameState == STATE_INSTRUCTIONS) {
        GameState = STATE_PLAYING;
        showCursor(false);
        return;
    }
    bool down = state == GLUT_DOWN;
    // A click acts where the pointer last moved to, not at the event's own spot.
    handlePlayButton(worldX, worldY, button == GLUT_LEFT_BUTTON && down,
                     button == GLUT_MIDDLE_BUTTON && down, button == GLUT_RIGHT_BUTTON && down,
                     state != GLUT_UP);
}

void handlePlayButton(float worldX, float worldY, bool left, bool middle, bool right,
                      bool pressed) {
    if (GameState == STATE_WON || GameState == STATE_LOST) {
        endGame();
        return;
    }
    if (GameState != STATE_PLAYING) {
        return;
    }
    if (GamePaused) {
        // The world stands still; only a turn that was begun can end, so
        // that the pointer it holds is let go.
        if (!pressed) {
            blower.endTurn();
        }
        return;
    }
    if (left) {
        if (!blower.turning) {
            blower.beginTurn(worldX, worldY);
        }
    } else if (!pressed) {
        blower.endTurn();
    } else if (middle) {
        buggySwarm.scatter();
    } else if (right && !desireList.full()) {
        // Anywhere in the field, even where the blower cannot go.
        Desire* d = new Desire();
        d->setPosition(worldX, worldY);
        desireList.add(d);
        buggySwarm.registerDesire(d);
    }
}

void handlePlayMotion(float worldX, float worldY, bool held) {
    if (GameState != STATE_PLAYING || GamePaused) {
        return;
    }
    if (held) {
        if (!blower.turning) {
            blower.beginTurn(worldX, worldY);
        } else {
            blower.dragTurn(worldX, worldY);
        }
        return;
    }
    blower.moveTo(std::clamp(worldX, Blower::LEFT_LIMIT, Blower::RIGHT_LIMIT),
                  std::clamp(worldY, Blower::BOTTOM_LIMIT, Blower::TOP_LIMIT));
}
