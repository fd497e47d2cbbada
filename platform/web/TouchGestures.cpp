#include "platform/web/TouchGestures.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double PI = 3.14159265358979323846;
constexpr double HALF_TURN = 180;

double degrees(double radians) {
    return radians * HALF_TURN / PI;
}

// An angle brought into -180 to 180 degrees.
double wrapped(double a) {
    while (a > HALF_TURN) {
        a -= 2 * HALF_TURN;
    }
    while (a <= -HALF_TURN) {
        a += 2 * HALF_TURN;
    }
    return a;
}

int pixel(double v, int size) {
    return std::clamp(static_cast<int>(std::lround(v)), 0, size - 1);
}

} // namespace

TouchGestures::Finger* TouchGestures::finger(int id) {
    for (int i = 0; i < count; ++i) {
        if (fingers[i].id == id) {
            return &fingers[i];
        }
    }
    return nullptr;
}

double TouchGestures::fingersAngle() const {
    return degrees(std::atan2(fingers[1].y - fingers[0].y, fingers[1].x - fingers[0].x));
}

void TouchGestures::start(int id, double x, double y, double ms) {
    if (count == 2 || finger(id) != nullptr) {
        // A third finger has no meaning.
        return;
    }
    if (count == 0) {
        beganMs = ms;
        mostFingers = 0;
        used = false;
    }
    fingers[count] = Finger{id, x, y, x, y};
    ++count;
    mostFingers = std::max(mostFingers, count);
    steering = false;
    if (count == 2) {
        twisted = 0;
        lastAngle = fingersAngle();
    }
}

void TouchGestures::move(int id, double x, double y, TouchSink& sink) {
    Finger* f = finger(id);
    if (f == nullptr) {
        return;
    }
    f->x = x;
    f->y = y;
    if (std::hypot(x - f->startX, y - f->startY) > TAP_SLOP) {
        used = true;
    }
    if (count == 1) {
        steer(*f, sink);
    } else {
        twist(sink);
    }
}

void TouchGestures::steer(const Finger& f, TouchSink& sink) {
    if (!steering) {
        if (!used) {
            return;
        }
        // The slide counts from where the finger came down, so that the
        // blower moves as far as the finger, the first few pixels too.
        steering = true;
        steerPointerX = pointerX;
        steerPointerY = pointerY;
    }
    pointerX = pixel(steerPointerX + f.x - f.startX, WIDTH);
    pointerY = pixel(steerPointerY + f.y - f.startY, HEIGHT);
    sink.move(pointerX, pointerY);
}

void TouchGestures::twist(TouchSink& sink) {
    double angle = fingersAngle();
    twisted += wrapped(angle - lastAngle);
    lastAngle = angle;
    if (!twisting) {
        if (std::fabs(twisted) < TWIST_START_DEGREES) {
            return;
        }
        used = true;
        twisting = true;
        sink.blower(pivotX, pivotY);
        // The game lifts the pointer off the blower as the turn begins.
        sink.press(LEFT);
        grabX = pointerX;
        grabY = pointerY;
    }
    // The pointer goes round the blower by as much as the fingers have
    // turned, the first few degrees too; on screen both turn the same way.
    double a = twisted * PI / HALF_TURN;
    double dx = grabX - pivotX, dy = grabY - pivotY;
    pointerX = pixel(pivotX + dx * std::cos(a) - dy * std::sin(a), WIDTH);
    pointerY = pixel(pivotY + dx * std::sin(a) + dy * std::cos(a), HEIGHT);
    sink.drag(pointerX, pointerY);
}

void TouchGestures::endTwist(TouchSink& sink) {
    if (twisting) {
        twisting = false;
        // The game puts the pointer back where the turn began.
        sink.release(LEFT);
    }
}

void TouchGestures::end(int id, double x, double y, double ms, bool playing, TouchSink& sink) {
    Finger* f = finger(id);
    if (f == nullptr) {
        return;
    }
    bool quick = ms - beganMs <= TAP_MS;
    if (count == 2) {
        endTwist(sink);
        *f = fingers[1];
        count = 1;
        // The finger left steers from where it is now.
        fingers[0].startX = fingers[0].x;
        fingers[0].startY = fingers[0].y;
        steering = false;
        if (!quick) {
            used = true;
        }
        return;
    }
    count = 0;
    steering = false;
    if (used || !quick) {
        return;
    }
    if (mostFingers == 2) {
        if (playing) {
            sink.press(MIDDLE);
            sink.release(MIDDLE);
        }
        return;
    }
    int tapX = pixel(x, WIDTH), tapY = pixel(y, HEIGHT);
    if (playing) {
        // The desire goes where the finger tapped; the blower stays where
        // the player steered it.
        int backX = pointerX, backY = pointerY;
        pointerX = tapX;
        pointerY = tapY;
        sink.move(tapX, tapY);
        sink.press(RIGHT);
        sink.release(RIGHT);
        pointerX = backX;
        pointerY = backY;
        sink.move(backX, backY);
        return;
    }
    pointerX = tapX;
    pointerY = tapY;
    sink.move(tapX, tapY);
    sink.press(LEFT);
    sink.release(LEFT);
}

void TouchGestures::cancel(int id, TouchSink& sink) {
    if (finger(id) == nullptr) {
        return;
    }
    used = true;
    end(id, 0, 0, beganMs, false, sink);
}

void TouchGestures::warp(int x, int y) {
    pointerX = x;
    pointerY = y;
}
