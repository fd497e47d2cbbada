// Prints the facing, in degrees, that the blower starts a game with when the
// game is started with --seed SEED: the world is built exactly as the game
// builds it, so that a scripted player knows which way to turn.
//
//   start_facing SEED

#include "world/Blower.h"
#include "world/WorldObjects.h"

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: start_facing SEED\n");
        return 2;
    }
    rebuildWorld(std::strtoul(argv[1], nullptr, 10));
    std::printf("%.3f\n", blower.angle);
    return 0;
}
