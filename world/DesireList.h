#pragma once

#include "world/Desire.h"

#include <memory>
#include <vector>

// Owns the live desires, in order of creation. The game is lost when the
// buggies have carried off the last one.
class DesireList {
  public:
    DesireList();

    // The list owns d from now on.
    void add(Desire* d);
    void update(float dt);
    void draw() const;
    // What the player must bring the buggies down to: the carriers that the
    // last listed desire needs.
    int threshold() const;

    std::vector<std::unique_ptr<Desire>> desires;
};
