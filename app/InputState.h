#pragma once

// The mouse as the game sees it: the buttons and the pointer, in window
// pixels and in world units.
class InputState {
  public:
    static InputState* instance();

    void onButton(int button, int state, int x, int y);
    void onDrag(int x, int y);
    void onMove(int x, int y);
};
