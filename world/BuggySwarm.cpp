#include "world/BuggySwarm.h"

#include "app/GameState.h"
#include "sound/SoundBank.h"
#include "support/Geometry.h"
#include "support/PortableMath.h"
#include "support/Random.h"
#include "world/Blower.h"
#include "world/Desire.h"
#include "world/DesireList.h"
#include "world/WorldObjects.h"

#include <algorithm>

namespace {

constexpr float SPAWN_INTERVAL = 0.5f;
constexpr float VOICE_INTERVAL = 10;
constexpr float VOICE_SPREAD = 5;

// Scatter lands every buggy on a whole-numbered spot of the visible field.
constexpr int FIELD_WIDTH = FIELD_RIGHT - FIELD_LEFT;
constexpr int FIELD_HEIGHT = FIELD_TOP - FIELD_BOTTOM;

// The air pushes hardest next to the blower and not at all at the cone's rim.
constexpr double PUSH_FACTOR = 10;

// Twice the signed area of the triangle P, U, V: positive when it winds
// counter-clockwise.
double windingArea(float px, float py, const float u[2], const float v[2]) {
    return (static_cast<double>(u[0]) - px) * (static_cast<double>(v[1]) - py) -
           (static_cast<double>(v[0]) - px) * (static_cast<double>(u[1]) - py);
}

} // namespace

BuggySwarm::BuggySwarm() {
    buggies.reserve(BUGGY_COUNT);
    for (int i = 0; i < BUGGY_COUNT; ++i) {
        buggies.emplace_back();
        buggies.back().respawnAtEdge();
    }
    spawnTimer = 0;
    voiceTimer = 0;
}

void BuggySwarm::update(float dt) {
    spawnTimer += dt;
    activeCount = 0;
    voiceTimer -= dt;
    for (Buggy& b : buggies) {
        if (b.active) {
            b.update(dt);
            // Counted even if this very update blew it off the field.
            activeCount += 1;
        } else if (spawnTimer >= SPAWN_INTERVAL) {
            spawnTimer = 0;
            b.active = true;
            b.respawnAtEdge();
        }
    }

    if (voiceTimer <= 0) {
        voiceTimer = randomAround(VOICE_INTERVAL, VOICE_SPREAD);
        SoundBank::instance()->playSample(randomInt(2) == 0 ? VOICE_SQUIBBLE : VOICE_YUMMY);
    }

    if (activeCount <= desireList.threshold()) {
        GameState = STATE_WON;
    }
}

void BuggySwarm::draw() const {
    // Carriers are drawn by their desires.
    for (const Buggy& b : buggies) {
        if (b.active && !b.carrying) {
            b.draw();
        }
    }
}

void BuggySwarm::scatter() {
    // Inactive buggies are moved too, and stay inactive.
    for (Buggy& b : buggies) {
        if (b.carrying) {
            b.detach();
        }
        int x = randomInt(FIELD_WIDTH) + FIELD_LEFT;
        int y = randomInt(FIELD_HEIGHT) + FIELD_BOTTOM;
        b.setPosition(x, y);
    }
}

void BuggySwarm::registerDesire(Desire* d) {
    desires.push_back(d);
    int n = static_cast<int>(desires.size());
    for (Buggy& b : buggies) {
        b.setDesire(desires[randomInt(n)]);
    }
}

void BuggySwarm::reassignFrom(const Desire* removed, const DesireList& list) {
    desires.erase(std::remove(desires.begin(), desires.end(), removed), desires.end());
    int count = static_cast<int>(list.desires.size());
    for (Buggy& b : buggies) {
        if (b.desire != removed) {
            continue;
        }
        // Those that carried it off come back from an edge.
        if (b.carrying) {
            b.carrying = false;
            b.desire = nullptr;
            b.respawnAtEdge();
        }
        b.desire = count > 0 ? list.desires[randomInt(count)].get() : nullptr;
    }
}

void BuggySwarm::applyAirCone(const float triangle[3][2], const Blower& source) {
    const float* apex = triangle[0];
    const float* right = triangle[1];
    const float* left = triangle[2];
    for (Buggy& b : buggies) {
        float px = b.drawnX();
        float py = b.drawnY();
        b.blown = false;
        // Strictly inside: a buggy on an edge or a corner is not caught.
        if (windingArea(px, py, right, left) <= 0 || windingArea(px, py, left, apex) <= 0 ||
            windingArea(px, py, apex, right) <= 0) {
            continue;
        }
        b.blown = true;
        b.pushX = px - source.x;
        b.pushY = py - source.y;
        float pushZ = 0;
        normalize3(b.pushX, b.pushY, pushZ);
        double d = distance2d(source.x, source.y, px, py);
        // A point inside by the strict test may still round to the rim's
        // distance or beyond; it is pushed like the rim, not by a logarithm of
        // nothing.
        b.pushStrength =
            d < Blower::CONE_LENGTH ? PUSH_FACTOR * portableLog(Blower::CONE_LENGTH - d) : 0;
    }
}
