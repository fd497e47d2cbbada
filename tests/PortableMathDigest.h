#pragma once

#include <cstdint>

// The bits of every result of the game's own maths over a fixed grid of
// arguments, folded into one number.
std::uint64_t portableMathDigest();

// The digest as Linux computes it, worked out once and written here: a build
// anywhere (the Windows exe, the web build) that gives another number
// computes the game's world differently, and a game recorded on one platform
// would not replay on it.
constexpr std::uint64_t LINUX_MATH_DIGEST = 0x8a17fc383f791400ULL;
