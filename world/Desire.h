#pragma once

#include <vector>

class Buggy;

// Something the buggies want. It lies on the field until enough of them carry
// it, then creeps towards its exit spot beyond an edge and is gone.
class Desire {
  public:
    // Carriers needed per unit of radius: 25 for the small kind, 35 for the large.
    static constexpr float CARRIERS_PER_RADIUS = 5;

    Desire();

    void setPosition(float newX, float newY);
    void addCarrier(Buggy* b);
    void removeCarrier(Buggy* b);

    void update(float dt);
    void draw() const;

    float radius;
    float x = 0;
    float y = 0;
    // 0 draws the first desire picture with radius 5, 1 the second with radius 7.
    int kind;
    bool carriedOff = false;
    float targetX;
    float targetY;
    float exitX;
    float exitY;
    std::vector<Buggy*> carriers;
};
