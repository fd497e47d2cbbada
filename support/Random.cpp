/*
 * A linear congruential generator whose single word of state is shared by all the draws. Each
 * drawing function goes through seedOnce before it calls draw, so a state set beforehand is kept
 * and otherwise the clock supplies one.
 */
#include "support/Random.h"

#include <ctime>

namespace {

// Constant-initialised, so that draws made while the game's global objects
// are being constructed already find them in place.
std::uint32_t state = 0;
bool seeded = false;

constexpr float RANDOM_STEP = 0.0001f;
constexpr int RANDOM_STEPS = 10000;

void seedOnce() {
    if (!seeded) {
        seeded = true;
        state = clockSeed();
    }
}

int draw() {
    // Unsigned arithmetic wraps modulo 2^32, and bits 16 to 30 become the result: from state 1 the
    // state turns into 2745024 and the draw is 41.
    state = state * 214013u + 2531011u;
    return static_cast<int>((state >> 16) & 0x7FFF);
}

} // namespace

std::uint32_t clockSeed() {
    return static_cast<std::uint32_t>(std::time(nullptr));
}

int randomInt(int n) {
    seedOnce();
    if (n <= 0) {
        return 0;
    }
    return draw() % n;
}

int randomRange(int a, int b) {
    seedOnce();
    int d = b - a;
    if (d <= 0) {
        return a;
    }
    return a + draw() % d;
}

double randomFloat(float a, float b) {
    seedOnce();
    int k = draw() % RANDOM_STEPS;
    return a + (k * static_cast<double>(RANDOM_STEP)) * (static_cast<double>(b) - a);
}

double randomAround(float c, float s) {
    seedOnce();
    float lo = static_cast<float>(static_cast<double>(c) - s);
    int k = draw() % RANDOM_STEPS;
    return lo + (k * static_cast<double>(RANDOM_STEP)) * ((static_cast<double>(c) + s) - lo);
}

void setRandomState(std::uint32_t newState) {
    seeded = true;
    state = newState;
}

std::uint32_t randomState() {
    // Reading does not seed: before any draw or set state this is 0.
    return state;
}
