/*
 * Builds each kind of input event from a default one, so fields a kind does not use stay zero.
 */
#include "app/PlayerInput.h"

PlayerInput PlayerInput::motion(bool held, int x, int y) {
    PlayerInput input;
    input.kind = held ? DRAG : MOVE;
    input.x = x;
    input.y = y;
    return input;
}

PlayerInput PlayerInput::mouseButton(int button, int state, int x, int y) {
    PlayerInput input = motion(false, x, y);
    // Replaces the MOVE that motion set; only its position is kept.
    input.kind = BUTTON;
    input.button = button;
    input.state = state;
    return input;
}

PlayerInput PlayerInput::pressedKey(unsigned char key) {
    PlayerInput input;
    input.kind = KEY;
    input.key = key;
    return input;
}
