#include "platform/web/PagePointer.h"

#include <gtest/gtest.h>

namespace {

// The desktop's pointer: a warp puts it where asked, a move of the mouse
// moves it by as much.
struct SystemPointer {
    int x, y;
    void warp(int toX, int toY) {
        x = toX;
        y = toY;
    }
    void moveBy(int dx, int dy) {
        x += dx;
        y += dy;
    }
};

} // namespace

TEST(PagePointer, WithoutAWarpTheGameSeesThePagesPointer) {
    PagePointer pointer;
    EXPECT_EQ(pointer.gameX(300), 300);
    EXPECT_EQ(pointer.gameY(-20), -20);
}

// A turn as the game makes one: the press lifts the pointer 50 pixels, the
// drag goes round the blower, the release puts it back where the turn began;
// then the player moves on. Every step must give the game the pointer the
// desktop would.
TEST(PagePointer, ATurnAndEveryMoveAfterItGoAsOnTheDesktop) {
    struct Step {
        const char* what;
        int dx, dy; // the mouse moved by
        bool warp;  // then the game warps to
        int warpX, warpY;
    };
    const Step steps[] = {
        {"rest on the blower", 0, 0, false, 0, 0},
        {"press: lifted", 0, 0, true, 400, 250},
        {"drag round", 60, -30, false, 0, 0},
        {"drag on", -90, 40, false, 0, 0},
        {"release: put back", 0, 0, true, 400, 300},
        {"move on", 25, 10, false, 0, 0},
        {"and on, off the canvas", 700, -500, false, 0, 0},
        {"a second turn", 0, 0, true, 1125, -240},
        {"its drag", -3, 4, false, 0, 0},
    };
    SystemPointer desktop{400, 300};
    int pageX = 400;
    int pageY = 300;
    PagePointer pointer;
    for (const Step& s : steps) {
        desktop.moveBy(s.dx, s.dy);
        pageX += s.dx;
        pageY += s.dy;
        if (s.warp) {
            desktop.warp(s.warpX, s.warpY);
            pointer.warp(s.warpX, s.warpY, pageX, pageY);
        }
        EXPECT_EQ(pointer.gameX(pageX), desktop.x) << s.what;
        EXPECT_EQ(pointer.gameY(pageY), desktop.y) << s.what;
    }
}
