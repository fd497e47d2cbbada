#include "support/PortableMath.h"

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

// The same bits everywhere needs every double operation rounded once to
// double: no x87 registers with their longer intermediates, no contraction
// into fused multiply-adds (the build turns that off), no licence to reorder.
#if defined(__FAST_MATH__)
#error "the game's arithmetic must not be built with -ffast-math"
#endif
#if !defined(__SSE2_MATH__) && !defined(__wasm__)
#error "the game's arithmetic needs SSE2 (x86_64) or WebAssembly: x87 rounds differently"
#endif
#if FLT_EVAL_METHOD != 0
#error "the game's arithmetic needs each operation evaluated in its own type"
#endif

namespace {

// Pi over two in three parts: the first two carry 33 bits each, so that n
// times them is exact for every n the reduction meets.
constexpr double PIO2_1 = 1.5707963267341256;
constexpr double PIO2_2 = 6.077100506303966e-11;
constexpr double PIO2_3 = 2.0222662487959506e-21;
constexpr double TWO_OVER_PI = 0.6366197723675814;
constexpr double PI_OVER_4 = 0.7853981633974483;
// Beyond this the reduction would need more of pi than it carries; no angle
// of the game comes near.
constexpr double LARGEST_ANGLE = 0x1p40;

// Pi and pi over two as the double nearest and what is left over.
constexpr double PI_HI = 3.141592653589793;
constexpr double PI_LO = 1.2246467991473532e-16;
constexpr double PIO2_HI = 1.5707963267948966;
constexpr double PIO2_LO = 6.123233995736766e-17;

// atan(i / 4) for i = 0 to 4, each as the nearest double and what is left over.
constexpr double ATAN_HI[] = {0, 0.24497866312686414, 0.4636476090008061, 0.6435011087932844,
                              0.7853981633974483};
constexpr double ATAN_LO[] = {0, 1.0698755618734451e-17, 2.2698777452961687e-17,
                              1.5834785051444286e-17, 3.061616997868383e-17};
constexpr int ATAN_STEPS = 4;

// ln 2 with 42 bits in the first part, so that any binary exponent times it is exact.
constexpr double LN2_HI = 0.6931471805598903;
constexpr double LN2_LO = 5.497923018708371e-14;
constexpr double SQRT2 = 1.4142135623730951;

constexpr std::uint64_t EXPONENT_MASK = 0x7FF0000000000000ULL;
constexpr std::uint64_t MANTISSA_MASK = 0x000FFFFFFFFFFFFFULL;
constexpr std::uint64_t EXPONENT_ONE = 0x3FF0000000000000ULL;
constexpr int EXPONENT_SHIFT = 52;
constexpr int EXPONENT_BIAS = 1023;

std::uint64_t bitsOf(double x) {
    std::uint64_t bits;
    std::memcpy(&bits, &x, sizeof bits);
    return bits;
}

double fromBits(std::uint64_t bits) {
    double x;
    std::memcpy(&x, &bits, sizeof x);
    return x;
}

bool isNan(double x) {
    return x != x;
}

bool isInfinite(double x) {
    return x == std::numeric_limits<double>::infinity() ||
           x == -std::numeric_limits<double>::infinity();
}

bool signBit(double x) {
    return (bitsOf(x) >> 63) != 0;
}

double absolute(double x) {
    return signBit(x) ? -x : x;
}

// Taylor's series of sine and cosine about 0, taken far enough that on
// [-pi/4, pi/4] the first term left out is below half an ulp.
double sineKernel(double r) {
    double z = r * r;
    double p = -1.0 / 6 +
               z * (1.0 / 120 +
                    z * (-1.0 / 5040 +
                         z * (1.0 / 362880 +
                              z * (-1.0 / 39916800 +
                                   z * (1.0 / 6227020800 + z * (-1.0 / 1307674368000 +
                                                                z * (1.0 / 355687428096000)))))));
    return r + r * z * p;
}

double cosineKernel(double r) {
    double z = r * r;
    double q =
        1.0 / 24 +
        z * (-1.0 / 720 +
             z * (1.0 / 40320 +
                  z * (-1.0 / 3628800 +
                       z * (1.0 / 479001600 +
                            z * (-1.0 / 87178291200 +
                                 z * (1.0 / 20922789888000 + z * (-1.0 / 6402373705728000)))))));
    // 1 - z/2 rounds; what it lost is added back with the small terms.
    double half = 0.5 * z;
    double w = 1 - half;
    return w + (((1 - w) - half) + z * z * q);
}

struct Reduced {
    double r;
    int quadrant;
};

// x = r + quadrant * pi/2 (modulo 2 pi), with r within about pi/4 of 0.
Reduced reduce(double x) {
    if (absolute(x) <= PI_OVER_4) {
        return {x, 0};
    }
    double t = x * TWO_OVER_PI;
    auto n = static_cast<long long>(t < 0 ? t - 0.5 : t + 0.5);
    double dn = static_cast<double>(n);
    double r = ((x - dn * PIO2_1) - dn * PIO2_2) - dn * PIO2_3;
    return {r, static_cast<int>(n & 3)};
}

bool reducible(double x) {
    return absolute(x) <= LARGEST_ANGLE;
}

double notANumber() {
    return std::numeric_limits<double>::quiet_NaN();
}

// Arctangent's series about 0, for |u| up to 1/8.
double arctangentKernel(double u) {
    double z = u * u;
    double p =
        -1.0 / 3 +
        z * (1.0 / 5 +
             z * (-1.0 / 7 +
                  z * (1.0 / 9 +
                       z * (-1.0 / 11 +
                            z * (1.0 / 13 + z * (-1.0 / 15 + z * (1.0 / 17 + z * (-1.0 / 19))))))));
    return u + u * z * p;
}

// atan(t) for t in [0, 1]: from the nearest of 0, 1/4, ... 1, by
// atan(t) = atan(c) + atan((t - c) / (1 + t c)).
double arctangentUnit(double t) {
    int i = static_cast<int>(t * ATAN_STEPS + 0.5);
    double c = static_cast<double>(i) / ATAN_STEPS;
    double u = (t - c) / (1 + t * c);
    return ATAN_HI[i] + (arctangentKernel(u) + ATAN_LO[i]);
}

// The sine of r plus quadrant quarter turns, for r within an eighth of a
// turn of zero.
double sineInQuadrant(double r, int quadrant) {
    switch (quadrant & 3) {
    case 0:
        return sineKernel(r);
    case 1:
        return cosineKernel(r);
    case 2:
        return -sineKernel(r);
    default:
        return -cosineKernel(r);
    }
}

} // namespace

double portableSin(double x) {
    if (isNan(x) || !reducible(x)) {
        return notANumber();
    }
    Reduced a = reduce(x);
    return sineInQuadrant(a.r, a.quadrant);
}

double portableCos(double x) {
    if (isNan(x) || !reducible(x)) {
        return notANumber();
    }
    // The cosine is the sine a quarter turn on.
    Reduced a = reduce(x);
    return sineInQuadrant(a.r, a.quadrant + 1);
}

double portableTan(double x) {
    if (isNan(x) || !reducible(x)) {
        return notANumber();
    }
    Reduced a = reduce(x);
    double s = sineKernel(a.r);
    double c = cosineKernel(a.r);
    return (a.quadrant & 1) == 0 ? s / c : -c / s;
}

double portableAtan2(double y, double x) {
    if (isNan(x) || isNan(y)) {
        return x + y;
    }
    double ax = absolute(x);
    double ay = absolute(y);
    bool leftward = signBit(x);
    double a;
    if (ay == 0) {
        a = leftward ? PI_HI : 0;
    } else if (ax == 0) {
        a = PIO2_HI;
    } else if (isInfinite(ax) && isInfinite(ay)) {
        a = leftward ? 3 * PI_OVER_4 : PI_OVER_4;
    } else if (isInfinite(ax)) {
        a = leftward ? PI_HI : 0;
    } else if (isInfinite(ay)) {
        a = PIO2_HI;
    } else {
        // The ratio kept at most 1, where the series converge fast.
        if (ay <= ax) {
            a = arctangentUnit(ay / ax);
        } else {
            a = PIO2_HI - (arctangentUnit(ax / ay) - PIO2_LO);
        }
        if (leftward) {
            a = PI_HI - (a - PI_LO);
        }
    }
    return signBit(y) ? -a : a;
}

double portableHypot(double x, double y) {
    double a = absolute(x);
    double b = absolute(y);
    if (isInfinite(a) || isInfinite(b)) {
        return std::numeric_limits<double>::infinity();
    }
    if (isNan(a) || isNan(b)) {
        return a + b;
    }
    // Squares of the far ends of the range would overflow or vanish: the
    // pair is scaled by a power of two first, which is exact.
    double scale = 1;
    double larger = a > b ? a : b;
    if (larger > 0x1p500) {
        a *= 0x1p-600;
        b *= 0x1p-600;
        scale = 0x1p600;
    } else if (larger < 0x1p-500) {
        a *= 0x1p600;
        b *= 0x1p600;
        scale = 0x1p-600;
    }
    // Square roots are correctly rounded by IEEE 754, hence alike everywhere.
    return std::sqrt(a * a + b * b) * scale;
}

double portableLog(double x) {
    if (isNan(x)) {
        return x;
    }
    if (x < 0) {
        return notANumber();
    }
    if (x == 0) {
        return -std::numeric_limits<double>::infinity();
    }
    if (isInfinite(x)) {
        return x;
    }
    int exponent = 0;
    std::uint64_t bits = bitsOf(x);
    if ((bits & EXPONENT_MASK) == 0) {
        // Subnormal: brought into the normal range first.
        bits = bitsOf(x * 0x1p54);
        exponent = -54;
    }
    exponent += static_cast<int>((bits & EXPONENT_MASK) >> EXPONENT_SHIFT) - EXPONENT_BIAS;
    double m = fromBits((bits & MANTISSA_MASK) | EXPONENT_ONE);
    if (m > SQRT2) {
        m *= 0.5;
        exponent += 1;
    }
    // log(1 + f) = 2 atanh(s) with s = f / (2 + f), |s| < 0.172; written as
    // f - (f²/2 - s (f²/2 + R)) so that the large part f is exact.
    double f = m - 1;
    double s = f / (2 + f);
    double z = s * s;
    double r =
        z * (2.0 / 3 +
             z * (2.0 / 5 +
                  z * (2.0 / 7 +
                       z * (2.0 / 9 +
                            z * (2.0 / 11 +
                                 z * (2.0 / 13 +
                                      z * (2.0 / 15 +
                                           z * (2.0 / 17 + z * (2.0 / 19 + z * (2.0 / 21))))))))));
    double halfSquare = 0.5 * f * f;
    double k = exponent;
    return k * LN2_HI - ((halfSquare - (s * (halfSquare + r) + k * LN2_LO)) - f);
}
