#pragma once

#include <cstdint>

// The mouse as the game sees it: the buttons and the pointer, in window
// pixels and in world units.
class InputState {
  public:
    static constexpr int BUTTON_COUNT = 3;

    static InputState* instance();

    void onButton(int button, int state, int x, int y);
    void onDrag(int x, int y);
    void onMove(int x, int y);
    void setPointer(double px, double py);

    // As of the latest motion event; a click acts there.
    float worldX = 0;
    float worldY = 0;
    // The last state GLUT reported for the left, middle and right buttons;
    // GLUT_UP (1) until the first report.
    std::int16_t buttons[BUTTON_COUNT] = {1, 1, 1};
    // Exactly as GLUT reported them, not clamped to the window.
    int pixelX = 0;
    int pixelY = 0;
};

// What a button event means in play, and on the end screens.
void handlePlayButton(float worldX, float worldY, bool left, bool middle, bool right, bool pressed);
// Pointer motion in play moves the blower, or turns it while the left button is held.
void handlePlayMotion(float worldX, float worldY, bool held);
