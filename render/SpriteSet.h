#pragma once

#include <vector>

class PngDecodeThreads;

// The display lists of the game's figures. Each draws a unit textured quad
// centred on the origin; the caller places it with the modelview matrix.
class SpriteSet {
  public:
    // The six pictures' files, in the order of the fields below.
    static std::vector<const char*> files();

    // Reads the files itself, side by side.
    SpriteSet();
    // From reads of files() that the caller started earlier, so that they
    // could go on while it did other work.
    explicit SpriteSet(PngDecodeThreads& reads);

    int desire1 = -1;
    int desire2 = -1;
    // Consecutive list names: the walk cycle may step by adding one.
    int buggy0 = -1;
    int buggy1 = -1;
    int buggy2 = -1;
    int blower = -1;

  private:
    void build(PngDecodeThreads& reads);
};

// Null until the game's set-up has built the sprites.
extern SpriteSet* spriteSet;
