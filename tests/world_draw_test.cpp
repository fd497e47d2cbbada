#include "render/SpriteSet.h"
#include "tests/FreshWorld.h"
#include "tests/GlWindow.h"
#include "tests/PictureChecks.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

namespace {

// The window pixel of a world point (x -50..50, y 0..75 fill the window).
Pixel atWorld(float x, float y) {
    return readPixel(static_cast<int>((x + 50) * 10.24f), static_cast<int>(y * 10.24f));
}

testing::AssertionResult isBlack(Pixel p) {
    return looksLike(p, {0, 0, 0});
}
testing::AssertionResult isRed(Pixel p) {
    return looksLike(p, {255, 0, 0});
}
testing::AssertionResult isWhite(Pixel p) {
    return looksLike(p, {255, 255, 255});
}
// The grey the window is cleared to.
testing::AssertionResult isBackground(Pixel p) {
    return looksLike(p, {64, 64, 64});
}

// Plain untextured unit squares stand in for the pictures, which this test
// does not need: it looks at where and in what colour each figure lands.
void standInSprites() {
    spriteSet = new SpriteSet();
    int first = static_cast<int>(glGenLists(6));
    for (int i = 0; i < 6; ++i) {
        glNewList(first + i, GL_COMPILE);
        glBegin(GL_QUADS);
        glVertex2f(-0.5f, -0.5f);
        glVertex2f(0.5f, -0.5f);
        glVertex2f(0.5f, 0.5f);
        glVertex2f(-0.5f, 0.5f);
        glEnd();
        glEndList();
    }
    spriteSet->desire1 = first;
    spriteSet->desire2 = first + 1;
    spriteSet->buggy0 = first + 2;
    spriteSet->buggy1 = first + 3;
    spriteSet->buggy2 = first + 4;
    spriteSet->blower = first + 5;
}

void clearToGrey() {
    glClearColor(0.25f, 0.25f, 0.25f, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glDisable(GL_DEPTH_TEST);
    glColor4f(1, 1, 1, 1);
}

} // namespace

TEST(WorldDraw, BuggiesAreTintedBlackOrRedAndCarriersRideOnTheirDesire) {
    openTestWindow();
    standInSprites();
    freshWorld(41);
    for (Buggy& b : buggySwarm.buggies) {
        b.active = false;
    }
    Desire* d = desireList.desires[0].get();
    d->kind = 0;
    d->radius = 5;
    d->setPosition(-20, 40);
    desireList.desires[1]->setPosition(-100, -100);

    Buggy& walker = buggySwarm.buggies[0];
    Buggy& blown = buggySwarm.buggies[1];
    Buggy& unseen = buggySwarm.buggies[2];
    Buggy& carrier = buggySwarm.buggies[3];
    Buggy& gone = buggySwarm.buggies[4];
    for (Buggy* b : {&walker, &blown, &unseen, &carrier, &gone}) {
        b->active = true;
        b->frame = 1;
    }
    walker.setPosition(0, 30);
    blown.setPosition(10, 30);
    blown.blown = true;
    // No frame chosen yet: nothing to draw.
    unseen.setPosition(20, 30);
    unseen.frame = Buggy::NO_FRAME;
    carrier.setDesire(d);
    carrier.setPosition(30, 60);
    carrier.carrying = true;
    carrier.carryOffsetX = 3;
    carrier.carryOffsetY = 0;
    d->addCarrier(&carrier);
    gone.active = false;
    gone.setPosition(-30, 30);

    clearToGrey();
    buggySwarm.draw();
    EXPECT_TRUE(isBlack(atWorld(0, 30)));
    EXPECT_TRUE(isBlack(atWorld(0.6f, 30.6f))) << "a buggy covers 1.5 units";
    EXPECT_TRUE(isBackground(atWorld(0.9f, 30)));
    EXPECT_TRUE(isRed(atWorld(10, 30)));
    EXPECT_TRUE(isBackground(atWorld(20, 30)));
    EXPECT_TRUE(isBackground(atWorld(-30, 30)));
    // The swarm leaves carriers to their desires.
    EXPECT_TRUE(isBackground(atWorld(-23, 40)));
    EXPECT_TRUE(isBackground(atWorld(30, 60)));

    clearToGrey();
    desireList.draw();
    // The desire, 10 units wide in the current colour, with its carrier on top.
    EXPECT_TRUE(isWhite(atWorld(-20, 40)));
    EXPECT_TRUE(isWhite(atWorld(-15.5f, 44.5f)));
    EXPECT_TRUE(isBackground(atWorld(-14.5f, 40)));
    EXPECT_TRUE(isBlack(atWorld(-23, 40)));
    float current[4];
    glGetFloatv(GL_CURRENT_COLOR, current);
    EXPECT_EQ(current[0] + current[1] + current[2] + current[3], 4) << "drawing ends in white";
}

TEST(WorldDraw, TheBlowerIsTenUnitsAcrossAtItsPosition) {
    openTestWindow();
    standInSprites();
    freshWorld(42);
    blower.moveTo(10, 20);
    blower.angle = 0;
    clearToGrey();
    blower.draw();
    EXPECT_TRUE(isWhite(atWorld(10, 20)));
    EXPECT_TRUE(isWhite(atWorld(14.5f, 24.5f)));
    EXPECT_TRUE(isBackground(atWorld(15.5f, 20)));

    // Turned by 45 degrees its corners point along the axes.
    blower.angle = 45;
    clearToGrey();
    blower.draw();
    EXPECT_TRUE(isWhite(atWorld(16.5f, 20)));
    EXPECT_TRUE(isBackground(atWorld(14.5f, 24.5f)));
}
