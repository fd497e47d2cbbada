#include "world/Buggy.h"

#include "render/SpriteSet.h"
#include "sound/SoundBank.h"
#include "support/Geometry.h"
#include "support/Random.h"
#include "world/Desire.h"

#include <GL/gl.h>

namespace {

constexpr float SHIVER_TIME = 0.5f;
constexpr float SHIVER_JITTER = 0.2f;
// Outside the cone this long, a buggy forgets it was blown and must shiver again.
constexpr float CALM_TIME = 1;
constexpr float WALK_SPEED = 10;
constexpr float WALK_JITTER = 5;
constexpr float DRAWN_SIZE = 1.5f;

// A flying buggy beyond these has been blown off the field.
constexpr float FLIGHT_LEFT = -55;
constexpr float FLIGHT_RIGHT = 55;
constexpr float FLIGHT_BOTTOM = -5;
constexpr float FLIGHT_TOP = 80;

// One in this many flying frames the buggy cries out.
constexpr int CRY_CHANCE = 2000;
constexpr int CRY_VOICES = VOICE_HELP - VOICE_AAAAH + 1;

} // namespace

void randomSpotBeyondEdge(int side, float& x, float& y) {
    switch (side) {
    case 0:
        x = randomFloat(-80, -70);
        y = randomFloat(-5, 80);
        break;
    case 1:
        x = randomFloat(-70, 70);
        y = randomFloat(95, 105);
        break;
    case 2:
        x = randomFloat(70, 80);
        y = randomFloat(-5, 80);
        break;
    default:
        x = randomFloat(-70, 70);
        y = randomFloat(-20, -30);
        break;
    }
}

Buggy::Buggy() : frameInterval(randomAround(0.1f, 0.05f)) {}

void Buggy::setPosition(float newX, float newY) {
    x = restX = newX;
    y = restY = newY;
}

void Buggy::respawnAtEdge() {
    float spotX, spotY;
    randomSpotBeyondEdge(randomInt(4), spotX, spotY);
    setPosition(spotX, spotY);
}

void Buggy::setDesire(Desire* d) {
    // The old desire keeps this buggy in its carrier list until a later
    // detach takes it out, or the desire goes.
    if (d != desire) {
        carrying = false;
    }
    desire = d;
}

void Buggy::detach() {
    carrying = false;
    if (desire != nullptr) {
        // Let go exactly where it was drawn.
        x = desire->x - carryOffsetX;
        y = desire->y - carryOffsetY;
        desire->removeCarrier(this);
    }
}

float Buggy::drawnX() const {
    return carrying ? desire->x - carryOffsetX : x;
}

float Buggy::drawnY() const {
    return carrying ? desire->y - carryOffsetY : y;
}

void Buggy::update(float dt) {
    if (desire == nullptr) {
        return;
    }

    if (frame == NO_FRAME) {
        frame = 0;
    }
    frameTime += dt;
    if (frameTime >= frameInterval) {
        frame = (frame + 1) % FRAME_COUNT;
        frameTime = 0;
    }

    if (blown) {
        blownTime += dt;
        if (blownTime < SHIVER_TIME) {
            shiver();
        } else if (carrying) {
            detach();
        } else {
            fly(dt);
        }
        return;
    }

    // Spells outside the cone add up: calmTime is not reset by a new catch.
    if (blownTime > 0) {
        calmTime += dt;
        if (calmTime >= CALM_TIME) {
            blownTime = 0;
            calmTime = 0;
        }
    }
    if (carrying) {
        return;
    }
    float toDesireX = desire->x - x;
    float toDesireY = desire->y - y;
    if (length3(toDesireX, toDesireY, 0) <= desire->radius) {
        attach(toDesireX, toDesireY);
    } else {
        walk(toDesireX, toDesireY, dt);
    }
}

void Buggy::shiver() {
    if (carrying) {
        carryOffsetX = randomAround(baseOffsetX, SHIVER_JITTER);
        carryOffsetY = randomAround(baseOffsetY, SHIVER_JITTER);
    } else {
        x = randomAround(restX, SHIVER_JITTER);
        y = randomAround(restY, SHIVER_JITTER);
    }
}

void Buggy::fly(float dt) {
    if (randomInt(CRY_CHANCE) == 0) {
        SoundBank::instance()->playSample(randomInt(CRY_VOICES) + VOICE_AAAAH);
    }
    setPosition(x + static_cast<double>(pushX) * pushStrength * dt,
                y + static_cast<double>(pushY) * pushStrength * dt);
    heading = angleDegrees(0, 0, pushX, pushY) - 90;
    if (x < FLIGHT_LEFT || x > FLIGHT_RIGHT || y < FLIGHT_BOTTOM || y > FLIGHT_TOP) {
        active = false;
    }
}

void Buggy::attach(float toDesireX, float toDesireY) {
    carrying = true;
    baseOffsetX = carryOffsetX = toDesireX;
    baseOffsetY = carryOffsetY = toDesireY;
    heading = angleDegrees(0, 0, toDesireX, toDesireY) - 90;
    desire->addCarrier(this);
}

void Buggy::walk(float toDesireX, float toDesireY, float dt) {
    float stepX = toDesireX;
    float stepY = toDesireY;
    float stepZ = 0;
    normalize3(stepX, stepY, stepZ);
    // The jittered direction is not normalised again: the buggy drifts
    // towards its desire on a very noisy path.
    stepX = randomAround(stepX, WALK_JITTER);
    stepY = randomAround(stepY, WALK_JITTER);
    scale3(stepX, stepY, stepZ, WALK_SPEED * dt);
    heading = angleDegrees(0, 0, stepX, stepY) - 90;
    setPosition(x + stepX, y + stepY);
}

void Buggy::draw() const {
    if (spriteSet == nullptr || frame == NO_FRAME) {
        return;
    }
    if (blown) {
        glColor4f(1, 0, 0, 1);
    } else {
        glColor4f(0, 0, 0, 1);
    }
    glPushMatrix();
    glTranslatef(drawnX(), drawnY(), 0);
    // A carrier's heading points at its desire; it faces away from it.
    glRotatef(carrying ? heading + 180 : heading, 0, 0, 1);
    glScalef(DRAWN_SIZE, DRAWN_SIZE, 1);
    glCallList(spriteSet->buggy0 + frame);
    glPopMatrix();
    glColor4f(1, 1, 1, 1);
}
