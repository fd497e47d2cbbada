#pragma once

#include "world/Desire.h"

#include <cstddef>
#include <memory>
#include <vector>

// Owns the live desires, in order of creation. The game is lost when the
// buggies have carried off the last one.
class DesireList {
  public:
    // More than a player ever drops: a game has two to begin with and a
    // few dozen at its busiest. Beyond it a right click drops nothing, so
    // that no input makes a frame's work or memory grow without end.
    static constexpr std::size_t MAX_DESIRES = 256;

    DesireList();

    // The list owns d from now on.
    void add(Desire* d);
    void update(float dt);
    void draw() const;
    // What the player must bring the buggies down to: the carriers that the
    // last listed desire needs.
    int threshold() const;
    // Whether the list holds MAX_DESIRES, and the player can drop no more.
    bool full() const;

    std::vector<std::unique_ptr<Desire>> desires;
};
