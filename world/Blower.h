#pragma once

#include "render/Camera.h"

// The player's fan. It follows the pointer, turns when dragged, and every
// frame sweeps a cone of air 40 units long in the direction it faces.
class Blower {
  public:
    // Pointer motion keeps the blower inside these.
    static constexpr float LEFT_LIMIT = -40;
    static constexpr float RIGHT_LIMIT = 40;
    static constexpr float BOTTOM_LIMIT = 10;
    static constexpr float TOP_LIMIT = 65;
    // From the apex to either far corner of the cone of air.
    static constexpr float CONE_LENGTH = 40;
    // A turn starts with the pointer lifted this many window pixels, so that
    // it points away from the blower that sits under it.
    static constexpr int GRAB_LIFT_PIXELS = 50;
    // The same lift in world units.
    static constexpr float GRAB_LIFT =
        static_cast<float>(GRAB_LIFT_PIXELS * Camera::UNITS_PER_PIXEL);

    Blower();

    void update(float dt);
    // The triangle of air: the apex at the blower, then the right and the
    // left far corner.
    void formCone(float cone[3][2]) const;
    void draw() const;

    void beginTurn(float worldX, float worldY);
    void dragTurn(float worldX, float worldY);
    void endTurn();
    void moveTo(float worldX, float worldY);

    bool turning = false;
    // Direction from the blower to the pointer at the turn's last step.
    float grabAngle = 0;
    // Window pixels; the pointer goes back there when the turn ends.
    int savedPointerX = 0;
    int savedPointerY = 0;
    float x = -1;
    float y = -1;
    // Degrees counter-clockwise; 0 faces up the field.
    float angle;

  private:
    void releasePointer();
};
