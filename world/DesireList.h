#pragma once

class DesireList {
  public:
    void update(float dt);
    void draw();
};
