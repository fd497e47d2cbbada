/*
 * Stream operators that turn a buggy, the blower or a desire into one line of text for test
 * messages. Some details appear only when they bear on the present state, such as the grab angle
 * while the blower is turning.
 */
#pragma once

#include "world/Blower.h"
#include "world/Buggy.h"
#include "world/Desire.h"

#include <ostream>

// The world's objects print as where they are and what they are doing, so
// that a failed check of one of their flags says what the object was up to.
inline std::ostream& operator<<(std::ostream& out, const Buggy& b) {
    out << "buggy at (" << b.x << ", " << b.y << ")";
    // The comparison is exact but the printing follows the stream's precision: at the default six
    // digits, 12 and 12.00001 differ here yet both read 12.
    if (b.restX != b.x || b.restY != b.y) {
        out << " resting at (" << b.restX << ", " << b.restY << ")";
    }
    out << (b.active ? ", active" : ", inactive");
    // The missing desire is tested first, so a buggy without one does not report its carrying
    // flag.
    if (b.desire == nullptr) {
        out << ", without a desire";
    } else if (b.carrying) {
        out << ", carrying, drawn at (" << b.drawnX() << ", " << b.drawnY() << ")";
    } else {
        out << ", free";
    }
    out << (b.blown ? ", blown" : ", not blown");
    // A push that outlasts the blown flag is still shown, so "not blown" can be followed by a
    // push.
    if (b.blown || b.pushStrength != 0) {
        out << " (push " << b.pushX << ", " << b.pushY << " at " << b.pushStrength << ")";
    }
    return out << ", blown time " << b.blownTime << " s, calm time " << b.calmTime << " s";
}

inline std::ostream& operator<<(std::ostream& out, const Blower& b) {
    out << "blower at (" << b.x << ", " << b.y << ") facing " << b.angle << " degrees";
    if (b.turning) {
        out << ", turning from a grab at " << b.grabAngle << " degrees";
    }
    return out;
}

inline std::ostream& operator<<(std::ostream& out, const Desire& d) {
    out << "desire of kind " << d.kind << ", radius " << d.radius << ", at (" << d.x << ", " << d.y
        << ") heading for (" << d.targetX << ", " << d.targetY << ") with " << d.carriers.size()
        << " carriers";
    return out << (d.carriedOff ? ", carried off" : ", not carried off");
}
