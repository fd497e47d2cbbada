#pragma once

class Desire;

// One of the small creatures of the swarm. It walks on a noisy path towards
// its desire, attaches within the desire's radius and helps carry it off. In
// the blower's air it shivers first, then lets go or is blown away.
class Buggy {
  public:
    // The three pictures of the walk cycle, by index; none before the first update.
    static constexpr int NO_FRAME = -1;
    static constexpr int FRAME_COUNT = 3;

    Buggy();

    void update(float dt);
    void draw() const;

    void setPosition(float newX, float newY);
    void respawnAtEdge();
    void setDesire(Desire* d);
    void detach();

    // Where the buggy shows: a carrier is drawn at its offset from the moving
    // desire, every other buggy at its own position.
    float drawnX() const;
    float drawnY() const;

    Desire* desire = nullptr;
    float x = -1;
    float y = -1;
    // The position without the shiver's jitter.
    float restX = -1;
    float restY = -1;
    // From the drawn spot to the desire's centre: jittered while shivering,
    // and as fixed when attaching.
    float carryOffsetX = 0;
    float carryOffsetY = 0;
    float baseOffsetX = 0;
    float baseOffsetY = 0;
    bool carrying = false;
    // Written by the blower's cone test every frame.
    bool blown = false;
    float pushX = 0;
    float pushY = 0;
    float pushStrength = 0;
    bool active = true;
    float blownTime = 0;
    float calmTime = 0;
    // The walk cycle: how long each picture shows, and how long the current
    // one has shown.
    float frameInterval;
    float frameTime = 0;
    int frame = NO_FRAME;
    float heading = 0;

  private:
    void shiver();
    void fly(float dt);
    void attach(float toDesireX, float toDesireY);
    void walk(float toDesireX, float toDesireY, float dt);
};

// A random spot beyond the given side of the field (0 left, 1 top, 2 right,
// 3 bottom): where buggies come back and where desires are carried to.
void randomSpotBeyondEdge(int side, float& x, float& y);
