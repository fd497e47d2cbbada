#pragma once

// The display lists of the game's figures. Each draws a unit textured quad
// centred on the origin; the caller places it with the modelview matrix.
class SpriteSet {
  public:
    SpriteSet();

    int desire1 = -1;
    int desire2 = -1;
    // Consecutive list names: the walk cycle may step by adding one.
    int buggy0 = -1;
    int buggy1 = -1;
    int buggy2 = -1;
    int blower = -1;
};

// Null until the game's set-up has built the sprites.
extern SpriteSet* spriteSet;
