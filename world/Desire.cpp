#include "world/Desire.h"

#include "render/SpriteSet.h"
#include "support/Geometry.h"
#include "support/Random.h"
#include "world/Buggy.h"

#include <GL/gl.h>
#include <algorithm>
#include <cmath>

namespace {

constexpr float SMALL_RADIUS = 5;
constexpr float LARGE_RADIUS = 7;
// What one carrier bears, in units of radius. As a float it lies a hair above
// a fifth, so exactly 25 or 35 carriers already move a desire.
constexpr float CARRIER_SHARE = 1.0f / Desire::CARRIERS_PER_RADIUS;
constexpr float CARRY_SPEED = 5;
// The target wanders this far around the exit spot, and a desire is gone
// once it is this close to the target on both axes.
constexpr float EXIT_JITTER = 5;
constexpr float EXIT_REACH = 5;

} // namespace

Desire::Desire() {
    randomSpotBeyondEdge(randomRange(0, 4), exitX, exitY);
    targetX = exitX;
    targetY = exitY;
    kind = randomInt(2);
    radius = kind == 1 ? LARGE_RADIUS : SMALL_RADIUS;
}

void Desire::setPosition(float newX, float newY) {
    x = newX;
    y = newY;
}

void Desire::addCarrier(Buggy* b) {
    carriers.push_back(b);
}

void Desire::removeCarrier(Buggy* b) {
    auto found = std::find(carriers.begin(), carriers.end(), b);
    if (found != carriers.end()) {
        carriers.erase(found);
    }
}

void Desire::update(float dt) {
    if (carriers.size() * static_cast<double>(CARRIER_SHARE) <= radius) {
        return;
    }
    float stepX = targetX - x;
    float stepY = targetY - y;
    float stepZ = 0;
    normalize3(stepX, stepY, stepZ);
    scale3(stepX, stepY, stepZ, CARRY_SPEED * dt);
    x += stepX;
    y += stepY;

    targetX = randomAround(exitX, EXIT_JITTER);
    targetY = randomAround(exitY, EXIT_JITTER);
    if (std::fabs(x - targetX) < EXIT_REACH && std::fabs(y - targetY) < EXIT_REACH) {
        carriedOff = true;
    }
}

void Desire::draw() const {
    if (spriteSet != nullptr) {
        glPushMatrix();
        glTranslatef(x, y, 0);
        glScalef(2 * radius, 2 * radius, 1);
        glCallList(kind == 0 ? spriteSet->desire1 : spriteSet->desire2);
        glPopMatrix();
    }
    // Carriers on top of the desire, each at its own offset from the centre.
    for (const Buggy* carrier : carriers) {
        carrier->draw();
    }
}
