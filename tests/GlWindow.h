#pragma once

#include <ostream>
#include <vector>

// A real GLUT window on the X server of the test run, with the game's camera
// applied, for tests that draw and read the pixels back.
void openTestWindow();

struct Pixel {
    unsigned char r, g, b, a;
};
// As "rgba(255, 0, 0, 255)", so that a failed check shows the colour it read.
std::ostream& operator<<(std::ostream& out, Pixel p);

// From the back buffer, which is what a frame draws into before the swap;
// y counts from the bottom row as OpenGL does.
Pixel readPixel(int x, int y);
// The whole window, RGBA, bottom row first.
std::vector<unsigned char> readWindow();
