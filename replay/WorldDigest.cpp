#include "replay/WorldDigest.h"

#include "app/GameState.h"
#include "support/Random.h"
#include "world/Blower.h"
#include "world/Buggy.h"
#include "world/BuggySwarm.h"
#include "world/Desire.h"
#include "world/DesireList.h"
#include "world/WorldObjects.h"

#include <cstring>

namespace {

// FNV-1a over the bytes of each value, lowest byte first.
class Digest {
  public:
    void add(std::uint64_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) {
            sum = (sum ^ ((value >> (8 * i)) & 0xFF)) * 1099511628211ULL;
        }
    }
    void add(float value) {
        std::uint32_t bits;
        std::memcpy(&bits, &value, sizeof bits);
        add(bits, 4);
    }
    void add(int value) { add(static_cast<std::uint32_t>(value), 4); }
    void add(bool value) { add(value ? 1u : 0u, 1); }

    std::uint64_t sum = 14695981039346656037ULL;
};

// Where a link points: its position in the list, -1 for none, -2 for an
// object that is in no list.
int desireIndex(const Desire* d) {
    if (d == nullptr) {
        return -1;
    }
    for (std::size_t i = 0; i < desireList.desires.size(); ++i) {
        if (desireList.desires[i].get() == d) {
            return static_cast<int>(i);
        }
    }
    return -2;
}

int buggyIndex(const Buggy* b) {
    const std::vector<Buggy>& pool = buggySwarm.buggies;
    if (b == nullptr) {
        return -1;
    }
    if (pool.empty() || b < pool.data() || b >= pool.data() + pool.size()) {
        return -2;
    }
    return static_cast<int>(b - pool.data());
}

void addBuggy(Digest& digest, const Buggy& b) {
    digest.add(desireIndex(b.desire));
    for (float f : {b.x, b.y, b.restX, b.restY, b.carryOffsetX, b.carryOffsetY, b.baseOffsetX,
                    b.baseOffsetY, b.pushX, b.pushY, b.pushStrength, b.blownTime, b.calmTime,
                    b.frameInterval, b.frameTime, b.heading}) {
        digest.add(f);
    }
    digest.add(b.carrying);
    digest.add(b.blown);
    digest.add(b.active);
    digest.add(b.frame);
}

void addDesire(Digest& digest, const Desire& d) {
    for (float f : {d.radius, d.x, d.y, d.targetX, d.targetY, d.exitX, d.exitY}) {
        digest.add(f);
    }
    digest.add(d.kind);
    digest.add(d.carriedOff);
    digest.add(static_cast<int>(d.carriers.size()));
    for (const Buggy* b : d.carriers) {
        digest.add(buggyIndex(b));
    }
}

} // namespace

std::uint64_t worldDigest() {
    Digest digest;
    digest.add(GameState);
    digest.add(GamePaused);
    digest.add(randomState(), 4);
    digest.add(static_cast<int>(buggySwarm.buggies.size()));
    for (const Buggy& b : buggySwarm.buggies) {
        addBuggy(digest, b);
    }
    digest.add(static_cast<int>(buggySwarm.desires.size()));
    for (const Desire* d : buggySwarm.desires) {
        digest.add(desireIndex(d));
    }
    digest.add(buggySwarm.spawnTimer);
    digest.add(buggySwarm.voiceTimer);
    digest.add(buggySwarm.activeCount);
    digest.add(static_cast<int>(desireList.desires.size()));
    for (const auto& d : desireList.desires) {
        addDesire(digest, *d);
    }
    digest.add(blower.turning);
    digest.add(blower.grabAngle);
    digest.add(blower.savedPointerX);
    digest.add(blower.savedPointerY);
    digest.add(blower.x);
    digest.add(blower.y);
    digest.add(blower.angle);
    return digest.sum;
}
