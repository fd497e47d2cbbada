#pragma once

// One input event of the player's, as the game takes it: a pointer motion
// with no button held or with one, a mouse button, a key. The position is
// the game's own pointer in window pixels (platform/SystemCursor.h:
// eventPointer), the same on every platform.
class PlayerInput {
  public:
    enum Kind : unsigned char { MOVE, DRAG, BUTTON, KEY };

    static PlayerInput motion(bool held, int x, int y);
    // The button and its state as GLUT numbers them.
    static PlayerInput mouseButton(int button, int state, int x, int y);
    static PlayerInput pressedKey(unsigned char key);

    Kind kind = MOVE;
    int x = 0;
    int y = 0;
    int button = 0;
    int state = 0;
    unsigned char key = 0;
};
