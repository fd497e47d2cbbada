#pragma once

// Small geometry on loose coordinates: there is no vector type, the callers
// keep their numbers in their own fields.

// The visible play field in world units, the plane z = 0.
constexpr int FIELD_LEFT = -50;
constexpr int FIELD_RIGHT = 50;
constexpr int FIELD_BOTTOM = 0;
constexpr int FIELD_TOP = 75;

// Direction from (x0, y0) to (x1, y1) in degrees, 0 along +x, in [0, 360).
double angleDegrees(float x0, float y0, float x1, float y1);
double distance2d(double x0, double y0, double x1, double y1);
double length3(float x, float y, float z);
// A vector of length zero is left as it is.
void normalize3(float& x, float& y, float& z);
void scale3(float& x, float& y, float& z, float f);
double degreesToRadians(float d);
