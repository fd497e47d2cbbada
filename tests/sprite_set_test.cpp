#include "app/FrameClock.h"
#include "app/GameState.h"
#include "render/ScreenSet.h"
#include "render/SpriteSet.h"
#include "render/TextFont.h"
#include "render/TexturedQuad.h"

#include "tests/GlWindow.h"
#include "tests/PictureChecks.h"

#include <GL/gl.h>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

namespace {

// A data folder of its own whose six sprites are each one colour, with a
// fully transparent left column.
void enterFixtureData() {
    ASSERT_EQ(chdir(FIXTURES_DIR "/png/data"), 0);
}

void clearTo(float r, float g, float b) {
    glClearColor(r, g, b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

// The unit quad stretched over the whole window by the camera's view.
void drawFullWindow(int list, float xScale = 100) {
    glPushMatrix();
    glTranslatef(0, 37.5f, 0);
    glScalef(xScale, 75, 1);
    glCallList(list);
    glPopMatrix();
}

} // namespace

TEST(SpriteSet, EachListDrawsItsOwnFileAndTheBuggyFramesFollowOneAnother) {
    openTestWindow();
    enterFixtureData();
    SpriteSet sprites;
    EXPECT_EQ(sprites.buggy1, sprites.buggy0 + 1);
    EXPECT_EQ(sprites.buggy2, sprites.buggy0 + 2);

    struct Case {
        int list;
        Colour colour;
    };
    const Case cases[] = {
        {sprites.desire1, {250, 20, 20}}, {sprites.desire2, {20, 250, 20}},
        {sprites.buggy0, {20, 20, 250}},  {sprites.buggy1, {250, 250, 20}},
        {sprites.buggy2, {20, 250, 250}}, {sprites.blower, {250, 20, 250}},
    };
    ScreenSet::enablePlayState();
    for (const Case& c : cases) {
        ASSERT_GT(c.list, 0);
        clearTo(0, 0, 0);
        drawFullWindow(c.list);
        Pixel opaque = readPixel(900, 384);
        EXPECT_TRUE(looksLike(opaque, c.colour)) << "list " << c.list;
        // The transparent column is discarded by the alpha test.
        Pixel transparent = readPixel(100, 384);
        EXPECT_TRUE(looksLike(transparent, {0, 0, 0})) << "list " << c.list;
    }
}

TEST(SpriteSet, AnExistingListIsLeftAloneAndAGivenTextureIsUsedUnread) {
    openTestWindow();
    enterFixtureData();
    const char* file = "./images/desire1.png";

    int list = 7;
    int texture = -1;
    makeTexturedQuad(list, texture, file);
    EXPECT_EQ(list, 7);
    EXPECT_EQ(texture, -1);
    list = 0;
    makeTexturedQuad(list, texture, file);
    EXPECT_EQ(list, 0);
    EXPECT_EQ(texture, -1);

    // A grey texture of our own: the new list must bind it, not the red file.
    GLuint grey = 0;
    glGenTextures(1, &grey);
    glBindTexture(GL_TEXTURE_2D, grey);
    const unsigned char texel[4] = {90, 90, 90, 255};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, texel);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glBindTexture(GL_TEXTURE_2D, 0);
    list = -1;
    texture = static_cast<int>(grey);
    makeTexturedQuad(list, texture, file);
    EXPECT_EQ(texture, static_cast<int>(grey));
    ASSERT_GE(list, 0);
    ScreenSet::enablePlayState();
    clearTo(0, 0, 0);
    drawFullWindow(list);
    Pixel drawn = readPixel(100, 384);
    EXPECT_TRUE(looksLike(drawn, {90, 90, 90}));
}

TEST(SpriteSet, TheQuadFacesTheCameraAndIsCulledWhenMirrored) {
    openTestWindow();
    enterFixtureData();
    SpriteSet sprites;
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CCW);
    glCullFace(GL_BACK);
    glDisable(GL_TEXTURE_2D);
    glColor4f(0.5f, 0.25f, 1, 1);

    GLfloat before[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, before);
    clearTo(0, 0, 0);
    drawFullWindow(sprites.blower);
    Pixel centre = readPixel(512, 384);
    EXPECT_EQ(centre.r, 128) << "the centre reads " << centre;
    GLfloat after[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, after);
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(after[i], before[i]) << "modelview element " << i;
    }
    // The list sets no state but the normal, the texture coordinate and the binding.
    GLfloat colour[4];
    glGetFloatv(GL_CURRENT_COLOR, colour);
    EXPECT_FLOAT_EQ(colour[1], 0.25f);
    GLfloat normal[3];
    glGetFloatv(GL_CURRENT_NORMAL, normal);
    EXPECT_FLOAT_EQ(normal[2], 1);
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
    EXPECT_FALSE(glIsEnabled(GL_BLEND));

    clearTo(0, 0, 0);
    drawFullWindow(sprites.blower, -100);
    Pixel mirrored = readPixel(512, 384);
    EXPECT_TRUE(looksLike(mirrored, {0, 0, 0}));
}

TEST(SpriteSet, TheGamesSetUpBuildsScreensThenSpritesThenTheFont) {
    openTestWindow();
    // The game's own data folder, whatever pictures it holds yet.
    ASSERT_EQ(chdir(DATA_DIR), 0);
    FrameClock::instance()->init();
    ScreenSet* screens = ScreenSet::instance();
    ASSERT_NE(spriteSet, nullptr);
    // List names are handed out in ascending order, so they tell the order of building.
    const int lists[] = {
        screens->backgroundList,   screens->titleList,
        screens->instructionsList, spriteSet->desire1,
        spriteSet->desire2,        spriteSet->buggy0,
        spriteSet->blower,         static_cast<int>(TextFont::instance()->listBase)};
    for (int i = 1; i < 8; ++i) {
        EXPECT_GT(lists[i], lists[i - 1]) << "list " << i;
    }
    EXPECT_EQ(screens->top, 75);
    EXPECT_EQ(screens->left, -50);
    EXPECT_EQ(GameState, STATE_TITLE);
    EXPECT_TRUE(FrameClock::instance()->initialised);
}
