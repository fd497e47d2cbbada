// Writes a long game, played by a random player without a window, with the
// game's own recorder: the fixture that every build must replay to the same
// digest. The player clicks through the screens, then moves the blower,
// turns it (the pointer lifted as the game's warp lifts it, and put back),
// drops desires, scatters the swarm and pauses, at random, with frame gaps
// from none to beyond the clamp. The same arguments write the same bytes.
//
//   random_game SEED FRAMES FILE

#include "app/Callbacks.h"
#include "app/FrameClock.h"
#include "app/GameState.h"
#include "app/InputState.h"
#include "render/Camera.h"
#include "replay/GameRecorder.h"
#include "world/Blower.h"
#include "world/WorldObjects.h"

#include <GL/glut.h>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

namespace {

std::uint32_t scriptMs = 0;
std::uint32_t scriptClock() {
    return scriptMs;
}

// The player's input goes the way a window's does, through the recorder.
class RandomPlayer {
  public:
    explicit RandomPlayer(std::uint32_t seed) : draw(seed) {}

    int below(int n) { return static_cast<int>(draw() % static_cast<std::uint32_t>(n)); }

    void move(int x, int y) { playerInput(PlayerInput::motion(false, x, y)); }
    // Anywhere in the window, the height drawn first, as the fixture was
    // written: the order in which a call's arguments are worked out is the
    // compiler's own, and clang's is not gcc's.
    void moveAnywhere() {
        int y = below(Camera::WINDOW_HEIGHT);
        int x = below(Camera::WINDOW_WIDTH);
        move(x, y);
    }
    void drag(int x, int y) { playerInput(PlayerInput::motion(true, x, y)); }
    void button(int b, int state) {
        // On an end screen a click ends the game: the player only watches.
        if (GameState == STATE_WON || GameState == STATE_LOST) {
            return;
        }
        InputState* input = InputState::instance();
        playerInput(PlayerInput::mouseButton(b, state, input->pixelX, input->pixelY));
    }
    void pause() { playerInput(PlayerInput::pressedKey(KEY_PAUSE)); }
    void frame() {
        // Mostly a display's pace, now and then a stall or two frames at once.
        static const std::uint32_t gaps[] = {16, 17, 16, 17, 16, 17,  15,
                                             18, 0,  1,  33, 50, 121, 200};
        int pick = below(100) < 90 ? below(8) : below(static_cast<int>(std::size(gaps)));
        std::uint32_t gap = gaps[pick];
        scriptMs += gap;
        FrameClock::instance()->step();
    }

    // One thing a player does, spread over some frames; returns how many.
    int act() {
        InputState* input = InputState::instance();
        int kind = below(100);
        if (kind < 45) {
            // A glide to somewhere on the field.
            int toX = below(Camera::WINDOW_WIDTH), toY = below(Camera::WINDOW_HEIGHT);
            int steps = 5 + below(40);
            int fromX = input->pixelX, fromY = input->pixelY;
            for (int i = 1; i <= steps; ++i) {
                move(fromX + (toX - fromX) * i / steps, fromY + (toY - fromY) * i / steps);
                frame();
            }
            return steps;
        }
        if (kind < 75) {
            // A turn: the press lifts the pointer, as the game's warp does
            // and the motion it comes back as tells; a drag round the
            // blower; the release puts the pointer back.
            int x = input->pixelX, y = input->pixelY;
            button(GLUT_LEFT_BUTTON, GLUT_DOWN);
            drag(x, y - Blower::GRAB_LIFT_PIXELS);
            int steps = 5 + below(30);
            int dx = below(321) - 160, dy = below(321) - 160;
            for (int i = 1; i <= steps; ++i) {
                drag(x + dx * i / steps, y - Blower::GRAB_LIFT_PIXELS + dy * i / steps);
                frame();
            }
            button(GLUT_LEFT_BUTTON, GLUT_UP);
            move(x, y);
            frame();
            return steps + 1;
        }
        if (kind < 88) {
            moveAnywhere();
            button(GLUT_RIGHT_BUTTON, GLUT_DOWN);
            button(GLUT_RIGHT_BUTTON, GLUT_UP);
            frame();
            return 1;
        }
        if (kind < 96) {
            button(GLUT_MIDDLE_BUTTON, GLUT_DOWN);
            button(GLUT_MIDDLE_BUTTON, GLUT_UP);
            frame();
            return 1;
        }
        pause();
        int still = 1 + below(20);
        for (int i = 0; i < still; ++i) {
            // The pointer moves the blower in play, never while paused.
            moveAnywhere();
            frame();
        }
        pause();
        frame();
        return still + 1;
    }

    std::mt19937 draw;
};

} // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: random_game SEED FRAMES FILE\n");
        return 2;
    }
    std::uint32_t seed = static_cast<std::uint32_t>(std::strtoul(argv[1], nullptr, 10));
    long frames = std::strtol(argv[2], nullptr, 10);
    FrameClock::readMilliseconds = scriptClock;
    FrameClock* clock = FrameClock::instance();
    scriptMs = clock->previousMs;
    rebuildWorld(seed);
    clock->startGame();

    // The header names the rules, not the release, so that the file keeps
    // its bytes from one version to the next.
    std::string error;
    if (!GameRecorder::start(argv[3], true, seed, error)) {
        std::fprintf(stderr, "%s: %s\n", argv[3], error.c_str());
        return 1;
    }
    GameRecorder* recorder = GameRecorder::active;
    RandomPlayer player(seed);

    // Through the title and the instructions.
    for (int i = 0; i < 2; ++i) {
        for (int f = 0; f < 20; ++f) {
            player.frame();
        }
        player.button(GLUT_LEFT_BUTTON, GLUT_DOWN);
        player.button(GLUT_LEFT_BUTTON, GLUT_UP);
    }
    while (recorder->frames < frames) {
        if (GameState == STATE_PLAYING) {
            player.act();
        } else {
            player.frame();
        }
    }
    recorder->finish();
    std::printf("%u frames, ending %d\n", recorder->frames, static_cast<int>(GameState));
    return 0;
}
