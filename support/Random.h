#pragma once

#include <cstdint>

// One process-wide pseudo-random source. The first call of any draw seeds it
// from the wall clock; a draw yields 15 bits, reduced by plain remainders.

// 0 to n - 1; 0 without a draw when n <= 0.
int randomInt(int n);
// a to b - 1; a without a draw when b <= a.
int randomRange(int a, int b);
// From a towards b in 10000 steps; b itself never comes up.
double randomFloat(float a, float b);
// From c - s up to just below c + s.
double randomAround(float c, float s);

// Tests replay a known sequence through these; the game never calls them.
void setRandomState(std::uint32_t state);
std::uint32_t randomState();
