/*
 * Plain distance, direction, length and scaling arithmetic on separate coordinates, in which float
 * inputs are widened to double before they are combined, except in scale3.
 */
#include "support/Geometry.h"

#include "support/PortableMath.h"

#include <cmath>

double angleDegrees(float x0, float y0, float x1, float y1) {
    double dy = static_cast<double>(y1) - y0;
    double dx = static_cast<double>(x1) - x0;
    double a = portableAtan2(dy, dx) * 57.29577951308232;
    // The arctangent gives -180 to 180, so a downward direction is moved up one turn: from (0, 0)
    // to (0, -1) it is -90 and becomes 270.
    if (a < 0) {
        a += 360;
        // A direction a hair below the +x axis would otherwise come out as 360.
        if (a >= 360) {
            a = 0;
        }
    }
    return a;
}

double distance2d(double x0, double y0, double x1, double y1) {
    double dx = x0 - x1;
    double dy = y0 - y1;
    return std::sqrt(dx * dx + dy * dy);
}

double length3(float x, float y, float z) {
    return std::sqrt(static_cast<double>(x) * x + static_cast<double>(y) * y +
                     static_cast<double>(z) * z);
}

void normalize3(float& x, float& y, float& z) {
    double len = length3(x, y, z);
    // The squares are summed in double, where even the smallest float's square stays above zero,
    // so only three zero components stop here.
    if (len == 0) {
        return;
    }
    double inv = 1 / len;
    x = static_cast<float>(x * inv);
    y = static_cast<float>(y * inv);
    z = static_cast<float>(z * inv);
}

void scale3(float& x, float& y, float& z, float f) {
    x = f * x;
    y = f * y;
    z = f * z;
}

double degreesToRadians(float d) {
    return d * 0.017453292519943295;
}
