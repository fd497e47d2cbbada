#include "world/Blower.h"

#include "app/InputState.h"
#include "app/SystemCursor.h"
#include "render/SpriteSet.h"
#include "support/Geometry.h"
#include "support/Random.h"
#include "world/WorldObjects.h"

#include <GL/gl.h>
#include <cmath>

namespace {

// Each side of the cone opens from the facing direction by the angle whose
// tangent is 3/5, about 31 degrees.
constexpr float CONE_ACROSS = 3;
constexpr float CONE_ALONG = 5;
constexpr float DRAWN_SIZE = 10;
constexpr float FULL_TURN = 360;

// A turn starts with the pointer lifted this far, so that it points away
// from the blower that sits under it; in world units it is those pixels at
// the camera's 37.5 units per 384 pixels.
constexpr int GRAB_LIFT_PIXELS = 50;
constexpr float GRAB_LIFT = 4.8828125f;

} // namespace

Blower::Blower() : angle(randomFloat(0, 360)) {}

void Blower::update(float) {
    double theta = degreesToRadians(angle);
    double c = std::cos(theta);
    double s = std::sin(theta);
    float rightX = CONE_ACROSS * c - CONE_ALONG * s;
    float rightY = CONE_ACROSS * s + CONE_ALONG * c;
    float leftX = -CONE_ACROSS * c - CONE_ALONG * s;
    float leftY = -CONE_ACROSS * s + CONE_ALONG * c;
    float z = 0;
    normalize3(rightX, rightY, z);
    normalize3(leftX, leftY, z);
    const float cone[3][2] = {
        {x, y},
        {x + CONE_LENGTH * rightX, y + CONE_LENGTH * rightY},
        {x + CONE_LENGTH * leftX, y + CONE_LENGTH * leftY},
    };
    buggySwarm.applyAirCone(cone, *this);
}

void Blower::draw() const {
    if (spriteSet == nullptr) {
        return;
    }
    glPushMatrix();
    glTranslatef(x, y, 0);
    glRotatef(angle, 0, 0, 1);
    glPushMatrix();
    glScalef(DRAWN_SIZE, DRAWN_SIZE, 0);
    glCallList(spriteSet->blower);
    glPopMatrix();
    glPopMatrix();
}

void Blower::beginTurn(float worldX, float worldY) {
    turning = true;
    savedPointerX = InputState::instance()->pixelX;
    savedPointerY = InputState::instance()->pixelY;
    warpPointer(savedPointerX, savedPointerY - GRAB_LIFT_PIXELS);
    grabAngle = angleDegrees(x, y, worldX, worldY + GRAB_LIFT);
}

void Blower::dragTurn(float worldX, float worldY) {
    if (!turning) {
        return;
    }
    // The blower turns by as much as the pointer turns around it.
    float a = angleDegrees(x, y, worldX, worldY);
    angle += a - grabAngle;
    if (angle > FULL_TURN) {
        angle -= FULL_TURN;
    } else if (angle < -FULL_TURN) {
        angle += FULL_TURN;
    }
    grabAngle = a;
}

void Blower::endTurn() {
    if (turning) {
        releasePointer();
    }
}

void Blower::moveTo(float worldX, float worldY) {
    x = worldX;
    y = worldY;
    if (turning) {
        releasePointer();
    }
}

void Blower::releasePointer() {
    turning = false;
    warpPointer(savedPointerX, savedPointerY);
}
