#pragma once

#include <cstdint>

// One process-wide pseudo-random source. Unless a state was set first, the
// first call of any draw seeds it from the wall clock; a draw yields 15 bits,
// reduced by plain remainders.

// 0 to n - 1; 0 without a draw when n <= 0.
int randomInt(int n);
// a to b - 1; a without a draw when b <= a.
int randomRange(int a, int b);
// From a towards b in 10000 steps; b itself never comes up.
double randomFloat(float a, float b);
// From c - s up to just below c + s.
double randomAround(float c, float s);

// The seed an unseeded game starts from: the wall clock's second.
std::uint32_t clockSeed();

// Start the source from a known state, so that a game or a test can be
// replayed; setting the state counts as the seeding.
void setRandomState(std::uint32_t state);
std::uint32_t randomState();
