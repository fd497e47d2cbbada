#include "tests/PortableMathDigest.h"

#include "support/PortableMath.h"
#include "tests/Spread.h"

#include <cstring>

namespace {

constexpr int GRID_POINTS = 200000;
// Across the field and beyond it, and the blower's angle two turns either way.
constexpr double FIELD_REACH = 200;
constexpr double TWO_TURNS = 4 * 3.141592653589793;
constexpr double RIM_DISTANCE = 40;

} // namespace

std::uint64_t portableMathDigest() {
    // FNV-1a over the bytes of each result, lowest first.
    std::uint64_t digest = 14695981039346656037ULL;
    auto fold = [&digest](double x) {
        std::uint64_t bits;
        std::memcpy(&bits, &x, sizeof bits);
        for (int i = 0; i < 8; ++i) {
            digest = (digest ^ ((bits >> (8 * i)) & 0xFF)) * 1099511628211ULL;
        }
    };
    Spread spread(2);
    for (int i = 0; i < GRID_POINTS; ++i) {
        double a = spread.next(-FIELD_REACH, FIELD_REACH);
        double b = spread.next(-FIELD_REACH, FIELD_REACH);
        double angle = spread.next(-TWO_TURNS, TWO_TURNS);
        fold(portableAtan2(a, b));
        fold(portableHypot(a, b));
        fold(portableSin(angle));
        fold(portableCos(angle));
        fold(portableTan(angle));
        fold(portableLog(spread.next(0, RIM_DISTANCE)));
    }
    return digest;
}
