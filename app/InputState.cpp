#include "app/InputState.h"

InputState* InputState::instance() {
    static InputState* input = new InputState();
    return input;
}

void InputState::onButton(int, int, int, int) {}
void InputState::onDrag(int, int) {}
void InputState::onMove(int, int) {}
