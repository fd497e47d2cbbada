/*
 * Steps the desires in order and takes out one that has reached its exit. Its buggies are then
 * dealt out among the desires left. The constructor registers its two desires with buggySwarm, so
 * the swarm must be built first.
 */
#include "world/DesireList.h"

#include "app/GameState.h"
#include "support/Random.h"
#include "world/BuggySwarm.h"
#include "world/WorldObjects.h"

namespace {

// A new game's desires lie in the upper middle of the field.
void placeAtRandom(Desire& d) {
    // Drawing y before x matters: swapped, the same seed would place the desires elsewhere.
    float y = randomFloat(30, 60);
    float x = randomFloat(-20, 20);
    d.setPosition(x, y);
}

} // namespace

DesireList::DesireList() {
    Desire* first = new Desire();
    Desire* second = new Desire();
    placeAtRandom(*first);
    placeAtRandom(*second);
    add(first);
    add(second);
    buggySwarm.registerDesire(first);
    buggySwarm.registerDesire(second);
}

void DesireList::add(Desire* d) {
    desires.emplace_back(d);
}

void DesireList::update(float dt) {
    for (auto it = desires.begin(); it != desires.end(); ++it) {
        (*it)->update(dt);
        if (!(*it)->carriedOff) {
            continue;
        }
        // Ownership moves out before the erase, so the desire outlives reassignFrom, which picks
        // only from those still listed.
        std::unique_ptr<Desire> gone = std::move(*it);
        desires.erase(it);
        buggySwarm.reassignFrom(gone.get(), *this);
        gone.reset();
        if (desires.empty()) {
            GameState = STATE_LOST;
        }
        // One desire leaves per frame; the ones after it wait for the next.
        return;
    }
}

void DesireList::draw() const {
    for (const auto& d : desires) {
        d->draw();
    }
}

int DesireList::threshold() const {
    if (desires.empty()) {
        return 0;
    }
    // Radius 7 gives 35, radius 5 gives 25.
    return static_cast<int>(desires.back()->radius * Desire::CARRIERS_PER_RADIUS);
}

bool DesireList::full() const {
    return desires.size() >= MAX_DESIRES;
}
