#pragma once

// The elementary functions the game's world depends on, computed the same
// way in every build: plain double arithmetic in a fixed order, no call into
// the system's maths library, whose results differ by an ulp here and there
// between platforms. A recorded game then plays out bit for bit alike on
// every platform. Each stays within a few ulps of the exact result (the unit
// tests give the bound); what matters more is that the bits never depend on
// the platform.

// Within [-pi, pi], like atan2: the angle of (x, y) from the +x axis.
double portableAtan2(double y, double x);
double portableSin(double x);
double portableCos(double x);
double portableTan(double x);
// The length of (x, y), without overflow or underflow on the way.
double portableHypot(double x, double y);
// The natural logarithm; minus infinity at 0 and not a number below.
double portableLog(double x);
