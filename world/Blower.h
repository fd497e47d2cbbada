#pragma once

class Blower {
  public:
    void update(float dt);
    void draw();
    void moveTo(float worldX, float worldY);
    float x = -1;
    float y = -1;
};
