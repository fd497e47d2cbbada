#pragma once

#include <cstdint>

// Arguments spread over [lo, hi] by a fixed little generator of our own, so
// that every platform checks the same ones.
class Spread {
  public:
    explicit Spread(std::uint64_t seed) : state(seed) {}
    double next(double lo, double hi) {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        double unit = static_cast<double>(state >> 11) * 0x1p-53;
        return lo + unit * (hi - lo);
    }

  private:
    std::uint64_t state;
};
