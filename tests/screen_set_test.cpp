#include "render/ScreenSet.h"
#include "render/SpriteSet.h"

#include "tests/Feedback.h"
#include "tests/GlWindow.h"
#include "tests/PictureChecks.h"

#include <GL/gl.h>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr double PIXELS_PER_UNIT = 1024 / 100.0;

// The fixture folder's screens are 16 by 16 blocks; block (x, y), counted
// from the top-left, is (8 + 16x, 8 + 16y, blue).
ScreenSet* fixtureScreens() {
    EXPECT_EQ(chdir(FIXTURES_DIR "/png/data"), 0);
    ScreenSet* screens = ScreenSet::instance();
    screens->load();
    screens->setRect(75, 50, 0, -50);
    return screens;
}

void clearTo(float r, float g, float b) {
    glClearColor(r, g, b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

// Block (x, y) of a screen covers 64 by 48 window pixels.
Pixel blockCentre(int x, int y) {
    return readPixel(64 * x + 32, 768 - (48 * y + 24));
}

void expectBlock(Pixel p, int x, int y, int blue, int tolerance) {
    EXPECT_TRUE(looksLike(p, {8 + 16 * x, 8 + 16 * y, blue}, tolerance))
        << "block " << x << "," << y;
}

} // namespace

TEST(ScreenSet, TitleAndInstructionsFillTheWindowOpaqueToTheirEdgeColours) {
    openTestWindow();
    ScreenSet* screens = fixtureScreens();
    struct Case {
        void (ScreenSet::*draw)();
        int blue;
    };
    const Case cases[] = {{&ScreenSet::drawTitle, 60}, {&ScreenSet::drawInstructions, 200}};
    for (const Case& c : cases) {
        clearTo(1, 1, 1);
        (screens->*c.draw)();
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < 16; ++x) {
                // Block (5, 9) of the title has alpha 0 and shows all the same.
                expectBlock(blockCentre(x, y), x, y, c.blue, 2);
            }
        }
        // The outermost pixels keep the edge colour: no border fades in.
        expectBlock(readPixel(0, 767), 0, 0, c.blue, 1);
        expectBlock(readPixel(1023, 767), 15, 0, c.blue, 1);
        expectBlock(readPixel(0, 0), 0, 15, c.blue, 1);
        expectBlock(readPixel(1023, 0), 15, 15, c.blue, 1);
        EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D)) << "screen of blue " << c.blue;
        EXPECT_FALSE(glIsEnabled(GL_BLEND)) << "screen of blue " << c.blue;
        EXPECT_FALSE(glIsEnabled(GL_ALPHA_TEST)) << "screen of blue " << c.blue;
    }
    // Drawn a second time the lists are the ones already built.
    int lists[] = {screens->backgroundList, screens->titleList, screens->instructionsList};
    screens->load();
    EXPECT_EQ(screens->backgroundList, lists[0]);
    EXPECT_EQ(screens->titleList, lists[1]);
    EXPECT_EQ(screens->instructionsList, lists[2]);
}

TEST(ScreenSet, ThePictureIsStretchedOverTheRectangleInWholeUnits) {
    openTestWindow();
    ScreenSet* screens = fixtureScreens();
    struct Case {
        double top, right, bottom, left;
        // The drawn quad in world units.
        double minX, minY, maxX, maxY;
    };
    const Case cases[] = {
        {75, 50, 0, -50, -50, 0, 50, 75},
        // 41 wide, 50 high.
        {60, 20.5, 10, -20.5, -20.5, 10, 20.5, 60},
        // 39.5 truncated to 39, 49.75 to 49, still about the midpoint.
        {60, 30, 10.25, -9.5, 10.25 - 19.5, 35.125 - 24.5, 10.25 + 19.5, 35.125 + 24.5},
        // Given the wrong way round the size stays positive.
        {10, -30, 60.5, 30, -30, 35.25 - 25, 30, 35.25 + 25},
    };
    for (const Case& c : cases) {
        screens->setRect(c.top, c.right, c.bottom, c.left);
        Extent e = extentOf(capturePolygons([&] { screens->drawTitle(); }));
        EXPECT_NEAR(e.minX / PIXELS_PER_UNIT - 50, c.minX, 1e-3) << "left " << c.left;
        EXPECT_NEAR(e.maxX / PIXELS_PER_UNIT - 50, c.maxX, 1e-3) << "left " << c.left;
        EXPECT_NEAR(e.minY / PIXELS_PER_UNIT, c.minY, 1e-3) << "left " << c.left;
        EXPECT_NEAR(e.maxY / PIXELS_PER_UNIT, c.maxY, 1e-3) << "left " << c.left;
    }
}

TEST(ScreenSet, TheBackgroundLeavesThePlayStateOnAndItsClearPixelsUndrawn) {
    openTestWindow();
    ScreenSet* screens = fixtureScreens();
    SpriteSet sprites;
    clearTo(0, 1, 0);
    glDisable(GL_TEXTURE_2D);
    glColor4f(0.1f, 0.2f, 0.3f, 0.4f);
    screens->drawBackground();
    EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
    EXPECT_TRUE(glIsEnabled(GL_ALPHA_TEST));
    GLint value = 0;
    glGetIntegerv(GL_BLEND_SRC, &value);
    EXPECT_EQ(value, GL_SRC_ALPHA);
    glGetIntegerv(GL_BLEND_DST, &value);
    EXPECT_EQ(value, GL_ONE_MINUS_SRC_ALPHA);
    glGetIntegerv(GL_ALPHA_TEST_FUNC, &value);
    EXPECT_EQ(value, GL_GREATER);
    GLfloat reference = -1;
    glGetFloatv(GL_ALPHA_TEST_REF, &reference);
    EXPECT_EQ(reference, 0);
    GLfloat colour[4];
    glGetFloatv(GL_CURRENT_COLOR, colour);
    for (GLfloat channel : colour) {
        EXPECT_EQ(channel, 1);
    }

    expectBlock(blockCentre(2, 4), 2, 4, 120, 2);
    // Where blocks (3, 4) to (4, 5) meet, alpha is 0: the green of the
    // previous frame stays.
    Pixel clear = readPixel(64 * 4, 768 - 48 * 5);
    EXPECT_TRUE(looksLike(clear, {0, 255, 0}));

    // A sprite drawn after it, with no state of its own: its transparent
    // left column leaves the background.
    glPushMatrix();
    glTranslatef(0, 37.5f, 0);
    glScalef(100, 75, 1);
    glCallList(sprites.buggy0);
    glPopMatrix();
    expectBlock(blockCentre(1, 8), 1, 8, 120, 2);
    Pixel buggy = blockCentre(14, 8);
    EXPECT_TRUE(looksLike(buggy, {20, 20, 250}));
}

TEST(ScreenSet, AnOpaqueBackgroundAndTheFiguresOnItLookAsUnderThePlayState) {
    openTestWindow();
    // The game's own background has no alpha channel.
    ScreenSet* screens = ScreenSet::instance();
    screens->load();
    screens->setRect(75, 50, 0, -50);
    SpriteSet sprites;
    EXPECT_TRUE(screens->backgroundOpaque);

    // A background and a buggy on it, drawn over a previous frame of another
    // colour that left the depth of the field's plane in its middle.
    auto frame = [&](const std::function<void()>& drawBackground) {
        clearTo(0, 1, 0);
        glDisable(GL_TEXTURE_2D);
        glPushMatrix();
        glTranslatef(0, 37.5f, 0);
        glScalef(50, 50, 1);
        glCallList(sprites.blower);
        glPopMatrix();
        drawBackground();
        glColor4f(0, 0, 0, 1);
        glPushMatrix();
        glTranslatef(0, 37.5f, 0);
        glScalef(20, 20, 1);
        glCallList(sprites.buggy0);
        glPopMatrix();
        glColor4f(1, 1, 1, 1);
        return readWindow();
    };
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_DEPTH_TEST);
    std::vector<unsigned char> drawn = frame([&] { screens->drawBackground(); });
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
    EXPECT_TRUE(glIsEnabled(GL_ALPHA_TEST));
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    glDisable(GL_BLEND);
    glDisable(GL_ALPHA_TEST);

    std::vector<unsigned char> expected = frame([&] {
        ScreenSet::enablePlayState();
        glPushMatrix();
        glTranslatef(0, 37.5f, 0);
        glScalef(100, 75, 1);
        glCallList(static_cast<GLuint>(screens->backgroundList));
        glPopMatrix();
    });
    ASSERT_EQ(drawn.size(), expected.size());
    EXPECT_TRUE(samePicture(drawn, expected));
    // The buggy is there at all: black at the centre of the window.
    Pixel centre = readPixel(512, 384);
    EXPECT_LT(centre.r + centre.g + centre.b, 60) << "the centre reads " << centre;
}

TEST(ScreenSet, TitleLeavesBlendingAndTheAlphaTestAsItFindsThem) {
    openTestWindow();
    ScreenSet* screens = fixtureScreens();
    glEnable(GL_BLEND);
    glEnable(GL_ALPHA_TEST);
    glColor4f(0.1f, 0.2f, 0.3f, 0.4f);
    screens->drawTitle();
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
    EXPECT_TRUE(glIsEnabled(GL_ALPHA_TEST));
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
    GLfloat colour[4];
    glGetFloatv(GL_CURRENT_COLOR, colour);
    for (GLfloat channel : colour) {
        EXPECT_EQ(channel, 1);
    }
}
