// Prints the window pixels that a scripted player needs, worked out with the
// game's own pointer conversion and the blower's own limits, so that no test
// restates them.
//
//   field_pixels limits
//       BLOWER_LEFT_X=.. BLOWER_RIGHT_X=.. BLOWER_TOP_Y=.. BLOWER_BOTTOM_Y=..
//       GRAB_LIFT=..: where the blower stands at each of its limits, and how
//       many pixels the pointer is lifted when a turn begins
//   field_pixels turn X Y DEGREES RADIUS
//       "X Y": where a pointer resting at pixel (X, Y) goes, RADIUS pixels
//       from the blower, to turn it counter-clockwise by DEGREES

#include "app/GameState.h"
#include "app/InputState.h"
#include "render/Camera.h"
#include "support/Geometry.h"
#include "world/Blower.h"
#include "world/WorldObjects.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// The window pixel of a world place: the pointer conversion undone.
double pixelX(double worldX) {
    const Camera* camera = Camera::instance();
    double half = camera->height() / 2.0;
    return (worldX + camera->positionX()) / camera->halfExtent() * half + camera->width() / 2.0;
}

double pixelY(double worldY) {
    const Camera* camera = Camera::instance();
    double half = camera->height() / 2.0;
    return half - (worldY + camera->positionY()) / camera->halfExtent() * half;
}

// Where the blower stands for a pointer at a pixel, as the game moves it.
void blowerFor(int x, int y) {
    InputState* input = InputState::instance();
    input->setPointer(x, y);
    handlePlayMotion(input->worldX, input->worldY, false);
}

void printTurn(int x, int y, double degrees, double radius) {
    blowerFor(x, y);
    // The turn counts from the direction of the lifted pointer, seen from the
    // blower, as the game works it out when the turn begins.
    const InputState* input = InputState::instance();
    double grab =
        std::atan2(input->worldY + Blower::GRAB_LIFT - blower.y, input->worldX - blower.x);
    double to = grab + degreesToRadians(static_cast<float>(degrees));
    std::printf("%ld %ld\n", std::lround(pixelX(blower.x) + radius * std::cos(to)),
                std::lround(pixelY(blower.y) - radius * std::sin(to)));
}

} // namespace

int main(int argc, char** argv) {
    GameState = STATE_PLAYING;
    if (argc == 2 && std::strcmp(argv[1], "limits") == 0) {
        std::printf("BLOWER_LEFT_X=%ld BLOWER_RIGHT_X=%ld BLOWER_TOP_Y=%ld BLOWER_BOTTOM_Y=%ld "
                    "GRAB_LIFT=%d\n",
                    std::lround(pixelX(Blower::LEFT_LIMIT)),
                    std::lround(pixelX(Blower::RIGHT_LIMIT)),
                    std::lround(pixelY(Blower::TOP_LIMIT)),
                    std::lround(pixelY(Blower::BOTTOM_LIMIT)), Blower::GRAB_LIFT_PIXELS);
        return 0;
    }
    if (argc == 6 && std::strcmp(argv[1], "turn") == 0) {
        printTurn(std::atoi(argv[2]), std::atoi(argv[3]), std::atof(argv[4]), std::atof(argv[5]));
        return 0;
    }
    std::fprintf(stderr, "usage: field_pixels limits | field_pixels turn X Y DEGREES RADIUS\n");
    return 2;
}
