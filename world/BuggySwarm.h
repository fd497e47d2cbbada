#pragma once

class BuggySwarm {
  public:
    void update(float dt);
    void draw();
};
