#include "platform/web/TouchGestures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

constexpr double PI = 3.14159265358979323846;
// How far the game lifts the pointer when a turn begins.
constexpr int LIFT = 50;

// The game as the touch sees it: it notes each event, and turns its blower
// as the desktop's does, lifting the pointer at the start of a turn and
// putting it back at its end.
struct Game : TouchSink {
    TouchGestures& touch;
    std::vector<std::string> said;
    double blowerX = 600, blowerY = 300;
    // Degrees counter-clockwise as the player sees them.
    double facing = 0;
    double grab = 0;
    int savedX = 0, savedY = 0;

    explicit Game(TouchGestures& t) : touch(t) {}

    double around(int x, int y) const { return std::atan2(-(y - blowerY), x - blowerX) * 180 / PI; }
    void move(int x, int y) override {
        said.push_back("move " + std::to_string(x) + " " + std::to_string(y));
    }
    void drag(int x, int y) override {
        double a = around(x, y);
        facing += std::remainder(a - grab, 360);
        grab = a;
        said.push_back("drag");
    }
    void press(int button) override {
        said.push_back("press " + std::to_string(button));
        if (button == TouchGestures::LEFT) {
            savedX = touch.pointerX;
            savedY = touch.pointerY;
            touch.warp(savedX, savedY - LIFT);
            grab = around(savedX, savedY - LIFT);
        }
    }
    void release(int button) override {
        said.push_back("release " + std::to_string(button));
        if (button == TouchGestures::LEFT) {
            touch.warp(savedX, savedY);
        }
    }
    void blower(double& x, double& y) override {
        x = blowerX;
        y = blowerY;
    }
};

using Said = std::vector<std::string>;

} // namespace

// The blower goes as far as the finger slides, wherever the finger is, the
// first few pixels included, and stops at the window's edges.
TEST(TouchGestures, ASlideMovesThePointerAsFarAsTheFinger) {
    TouchGestures touch;
    Game game(touch);
    touch.warp(500, 400);
    touch.start(1, 100, 700, 0);
    touch.move(1, 110, 700, game);
    EXPECT_TRUE(game.said.empty()) << "a tap's wandering moved the pointer";
    touch.move(1, 130, 690, game);
    EXPECT_EQ(game.said, Said({"move 530 390"}));
    touch.move(1, 1000, -200, game);
    EXPECT_EQ(game.said.back(), "move 1023 0");
    touch.end(1, 1000, -200, 100, true, game);
    EXPECT_EQ(game.said.size(), 2u) << "a slide ended in a tap";
    // The next slide goes on from where the last one left the pointer.
    touch.start(2, 300, 300, 1000);
    touch.move(2, 200, 350, game);
    EXPECT_EQ(game.said.back(), "move 923 50");
}

// In play a tap drops a desire where it lands and the blower stays; before
// and after play it is the click that leads on.
TEST(TouchGestures, ATapDropsADesireInPlayAndClicksElsewhere) {
    TouchGestures touch;
    Game game(touch);
    touch.warp(500, 400);
    touch.start(1, 1023.4, 0.2, 0);
    touch.move(1, 1015, 8, game);
    touch.end(1, 1015, 8, 200, true, game);
    EXPECT_EQ(game.said, Said({"move 1015 8", "press 2", "release 2", "move 500 400"}));
    EXPECT_EQ(touch.pointerX, 500);

    game.said.clear();
    touch.start(1, 20, 30, 1000);
    touch.end(1, 20, 30, 1100, false, game);
    EXPECT_EQ(game.said, Said({"move 20 30", "press 0", "release 0"}));
    EXPECT_EQ(touch.pointerX, 20);
    EXPECT_EQ(touch.pointerY, 30);
}

// A finger held long, or one that slides, is no tap.
TEST(TouchGestures, ALongPressIsNoTap) {
    TouchGestures touch;
    Game game(touch);
    touch.start(1, 200, 200, 0);
    touch.end(1, 200, 200, TouchGestures::TAP_MS + 1, true, game);
    touch.start(2, 200, 200, 1000);
    touch.cancel(2, game);
    EXPECT_TRUE(game.said.empty());
}

// Two fingers that touch and lift together scatter the swarm, in play only.
TEST(TouchGestures, ATwoFingerTapScattersTheSwarm) {
    TouchGestures touch;
    Game game(touch);
    touch.start(1, 200, 200, 0);
    touch.start(2, 300, 210, 30);
    touch.move(2, 301, 212, game);
    touch.end(1, 200, 200, 150, true, game);
    touch.end(2, 301, 212, 160, true, game);
    EXPECT_EQ(game.said, Said({"press 1", "release 1"}));
    game.said.clear();
    touch.start(1, 200, 200, 1000);
    touch.start(2, 300, 210, 1030);
    touch.end(1, 200, 200, 1100, false, game);
    touch.end(2, 300, 210, 1110, false, game);
    EXPECT_TRUE(game.said.empty()) << "a scatter off the field";
}

// Two fingers twisted turn the blower by as much as they turn, either way,
// beyond a half turn too; the finger left afterwards steers again.
TEST(TouchGestures, ATwistTurnsTheBlowerByAsMuchAsTheFingers) {
    for (double by : {90.0, -45.0, 200.0, 7.0}) {
        TouchGestures touch;
        Game game(touch);
        touch.warp(600, 300);
        touch.start(1, 100, 500, 0);
        touch.start(2, 220, 500, 10);
        const int steps = 40;
        for (int i = 1; i <= steps; ++i) {
            // Counter-clockwise on screen, where y grows downwards.
            double a = by * PI / 180 * i / steps;
            touch.move(2, 100 + 120 * std::cos(a), 500 - 120 * std::sin(a), game);
        }
        EXPECT_NEAR(game.facing, by, 1) << "twisted by " << by;
        EXPECT_TRUE(touch.twisting);
        touch.end(2, 0, 0, 2000, true, game);
        EXPECT_FALSE(touch.twisting);
        EXPECT_EQ(game.said.back(), "release 0");
        EXPECT_EQ(touch.pointerX, 600);
        EXPECT_EQ(touch.pointerY, 300);
        touch.move(1, 140, 500, game);
        EXPECT_EQ(game.said.back(), "move 640 300") << "the finger left does not steer";
        size_t before = game.said.size();
        touch.end(1, 140, 500, 2100, true, game);
        EXPECT_EQ(game.said.size(), before) << "the end of a twist was a tap";
    }
}
