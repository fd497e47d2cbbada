#pragma once

#include <cstdint>

// One number for the exact state of the game's world: every field of every
// buggy, desire and the blower, bit for bit, with the links between them as
// positions in their lists, the random source and the game state. Two games
// that agree on it are in the same world; it reads the same on every
// platform, since nothing of the memory layout or of addresses goes in.
std::uint64_t worldDigest();
