#include "world/Blower.h"

#include "app/InputState.h"
#include "platform/SystemCursor.h"
#include "render/SpriteSet.h"
#include "support/Geometry.h"
#include "support/PortableMath.h"
#include "support/Random.h"
#include "world/BuggySwarm.h"
#include "world/WorldObjects.h"

#include <GL/gl.h>

namespace {

// Each side of the cone opens from the facing direction by the angle whose
// tangent is 3/5, about 31 degrees.
constexpr double CONE_ACROSS = 3;
constexpr double CONE_ALONG = 5;
constexpr float DRAWN_SIZE = 10;
constexpr float FULL_TURN = 360;

} // namespace

Blower::Blower() : angle(randomFloat(0, 360)) {}

void Blower::update(float) {
    float cone[3][2];
    formCone(cone);
    buggySwarm.applyAirCone(cone, *this);
}

void Blower::formCone(float cone[3][2]) const {
    double theta = degreesToRadians(angle);
    double c = portableCos(theta);
    double s = portableSin(theta);
    // (3, 5) and (-3, 5) turned by the angle, made unit length and carried
    // out to the corners all in double, so each corner is rounded once.
    double rightX = CONE_ACROSS * c - CONE_ALONG * s;
    double rightY = CONE_ACROSS * s + CONE_ALONG * c;
    double leftX = -CONE_ACROSS * c - CONE_ALONG * s;
    double leftY = -CONE_ACROSS * s + CONE_ALONG * c;
    double rightReach = CONE_LENGTH / portableHypot(rightX, rightY);
    double leftReach = CONE_LENGTH / portableHypot(leftX, leftY);
    cone[0][0] = x;
    cone[0][1] = y;
    cone[1][0] = static_cast<float>(x + rightReach * rightX);
    cone[1][1] = static_cast<float>(y + rightReach * rightY);
    cone[2][0] = static_cast<float>(x + leftReach * leftX);
    cone[2][1] = static_cast<float>(y + leftReach * leftY);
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
