#include "render/StatusDisplay.h"

#include "render/TextFont.h"
#include "tests/FreshWorld.h"
#include "tests/GlWindow.h"
#include "tests/PictureChecks.h"

#include <GL/gl.h>
#include <algorithm>
#include <cstdio>
#include <gtest/gtest.h>

namespace {

constexpr const char* FONT_FILE = "./fonts/PERPB.TTF";

struct Area {
    float left, bottom, right, top;
};

// How many white pixels of the window lie inside a rectangle of world units.
int whitePixelsIn(const std::vector<unsigned char>& window, Area a) {
    int count = 0;
    for (int py = static_cast<int>(a.bottom * 10.24f); py < a.top * 10.24f; ++py) {
        for (int px = static_cast<int>((a.left + 50) * 10.24f); px < (a.right + 50) * 10.24f;
             ++px) {
            const unsigned char* p = &window[(py * 1024 + px) * 4];
            count += p[0] > 200 && p[1] > 200 && p[2] > 200;
        }
    }
    return count;
}

// The field cleared to black, the status drawn over it as in a play frame.
std::vector<unsigned char> drawStatus(float dt) {
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glColor4f(0.5f, 0.2f, 0.1f, 1);
    statusDisplay.draw(dt);
    return readWindow();
}

// A new game in play with this many buggies remaining, its counts drawn.
std::vector<unsigned char> drawCountsInPlay(std::uint32_t seed, int remaining) {
    openTestWindow();
    TextFont::instance()->init(FONT_FILE, 96);
    freshWorld(seed);
    buggySwarm.activeCount = remaining;
    GameState = STATE_PLAYING;
    return drawStatus(0.016f);
}

// Where each line of text starts, and the end messages.
const Area REMAINING_LINE = {-5, 5, 15, 9};
const Area THRESHOLD_LINE = {-5, 1, 15, 5};
const Area END_MESSAGE = {-30, 50, 20, 62};

} // namespace

TEST(StatusDisplay, LeavesTheMatrixAsItFoundItAndTheColourWhite) {
    openTestWindow();
    TextFont::instance()->init(FONT_FILE, 96);
    freshWorld(51);
    for (int state : {STATE_PLAYING, STATE_WON, STATE_LOST}) {
        GameState = state;
        float before[16], after[16], colour[4];
        glGetFloatv(GL_MODELVIEW_MATRIX, before);
        drawStatus(0.016f);
        glGetFloatv(GL_MODELVIEW_MATRIX, after);
        glGetFloatv(GL_CURRENT_COLOR, colour);
        for (int i = 0; i < 16; ++i) {
            EXPECT_EQ(after[i], before[i]) << "state " << state;
        }
        for (float c : colour) {
            EXPECT_EQ(c, 1) << "state " << state;
        }
    }
    // Before play it draws nothing and sets no colour.
    GameState = STATE_INSTRUCTIONS;
    drawStatus(0.016f);
    float colour[4];
    glGetFloatv(GL_CURRENT_COLOR, colour);
    EXPECT_EQ(colour[0], 0.5f);
}

TEST(StatusDisplay, ShowsTheCountsInPlayAndOnlyTheMessageAtTheEnd) {
    std::vector<unsigned char> playing = drawCountsInPlay(52, 37);
    EXPECT_GT(whitePixelsIn(playing, REMAINING_LINE), 100);
    EXPECT_GT(whitePixelsIn(playing, THRESHOLD_LINE), 100);
    EXPECT_EQ(whitePixelsIn(playing, END_MESSAGE), 0);
    // The text lies at its place and nowhere left of it.
    EXPECT_EQ(whitePixelsIn(playing, {-50, 0, -5.5f, 75}), 0);
    // What is drawn does not depend on the frame time.
    EXPECT_TRUE(samePicture(drawStatus(0.1f), playing));

    for (int state : {STATE_WON, STATE_LOST}) {
        GameState = state;
        std::vector<unsigned char> ended = drawStatus(0.016f);
        EXPECT_GT(whitePixelsIn(ended, END_MESSAGE), 1000) << "state " << state;
        EXPECT_EQ(whitePixelsIn(ended, REMAINING_LINE), 0) << "state " << state;
        EXPECT_EQ(whitePixelsIn(ended, THRESHOLD_LINE), 0) << "state " << state;
    }
}

namespace {

// One line of the counts alone, drawn where the display puts it: the pen at
// world height y, 0.04 world units to a glyph pixel.
std::vector<unsigned char> drawLine(float y, const char* text) {
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glTranslatef(-5, y, 0);
    glColor4f(1, 1, 1, 1);
    glScalef(0.04f, 0.04f, 0);
    print(TextFont::instance(), text);
    glPopMatrix();
    return readWindow();
}

bool inked(const std::vector<unsigned char>& window, int x, int y) {
    const unsigned char* p = &window[(y * 1024 + x) * 4];
    return p[0] > 0 || p[1] > 0 || p[2] > 0;
}

// The rows and columns that hold any ink; rows count from the top of the
// window, as a player sees them.
struct Ink {
    int top = 768, bottom = -1, right = -1;
};

Ink inkOf(const std::vector<unsigned char>& window) {
    Ink ink;
    for (int row = 0; row < 768; ++row) {
        for (int x = 0; x < 1024; ++x) {
            if (inked(window, x, 767 - row)) {
                ink.top = std::min(ink.top, row);
                ink.bottom = row;
                ink.right = std::max(ink.right, x);
            }
        }
    }
    return ink;
}

// The middle band of the field, where only the pause's word goes.
const Area MIDDLE = {-50, 28, 50, 45};

// The window pixels, left to right and bottom to top, that white pixels
// inside the area reach.
struct Reach {
    int left = 1024, bottom = 768, right = -1, top = -1;
};

Reach whiteReach(const std::vector<unsigned char>& window, Area a) {
    Reach reach;
    for (int py = static_cast<int>(a.bottom * 10.24f); py < a.top * 10.24f; ++py) {
        for (int px = static_cast<int>((a.left + 50) * 10.24f); px < (a.right + 50) * 10.24f;
             ++px) {
            const unsigned char* p = &window[(py * 1024 + px) * 4];
            if (p[0] > 200 && p[1] > 200 && p[2] > 200) {
                reach = {std::min(reach.left, px), std::min(reach.bottom, py),
                         std::max(reach.right, px), std::max(reach.top, py)};
            }
        }
    }
    return reach;
}

} // namespace

// The counts in their widest and deepest form: each threshold a game can
// show, the whole swarm remaining. The lines stand apart, with clear rows
// between the lowest ink of the upper line and the highest of the lower; the
// lower ends clear of the window's bottom edge, the upper of its right edge.
TEST(StatusDisplay, CountLinesStandApartAndClearOfTheEdges) {
    std::vector<unsigned char> shown = drawCountsInPlay(53, 200);

    char lowerText[32];
    std::snprintf(lowerText, sizeof lowerText, "Threshold: %i", desireList.threshold());
    std::vector<unsigned char> upper = drawLine(5, "Buggies Remaining: 200");
    std::vector<unsigned char> lower = drawLine(1, lowerText);
    // The display draws exactly these two lines, and no pixel of one falls
    // on the other.
    for (std::size_t i = 0; i < shown.size(); ++i) {
        ASSERT_EQ(shown[i], std::max(upper[i], lower[i])) << "pixel " << i / 4;
    }

    const Ink upperInk = inkOf(upper);
    EXPECT_GE(1023 - upperInk.right, 20) << "right margin of Buggies Remaining: 200";
    for (const char* text : {"Threshold: 25", "Threshold: 35"}) {
        const Ink lowerInk = inkOf(drawLine(1, text));
        int between = lowerInk.top - upperInk.bottom - 1;
        int below = 767 - lowerInk.bottom;
        EXPECT_GE(between, 2) << text << ": rows " << upperInk.bottom << " and " << lowerInk.top
                              << " are the upper line's lowest and the lower's highest";
        EXPECT_GE(below, 4) << text << ": its lowest row is " << lowerInk.bottom;
        std::printf("%s: %d clear rows below Buggies Remaining: 200, %d above the bottom edge\n",
                    text, between, below);
    }
    std::printf("Buggies Remaining: 200: %d clear columns right of it\n", 1023 - upperInk.right);
}

// Paused, "Paused" stands in the middle of the window over whatever else the
// state shows, which stays as it was; the matrix and the white colour are
// left as ever.
TEST(StatusDisplay, APauseWritesItsWordInTheMiddleOverTheState) {
    openTestWindow();
    TextFont::instance()->init(FONT_FILE, 96);
    freshWorld(53);
    for (int state : {STATE_PLAYING, STATE_WON, STATE_LOST}) {
        GameState = state;
        GamePaused = false;
        std::vector<unsigned char> running = drawStatus(0.016f);
        EXPECT_EQ(whitePixelsIn(running, MIDDLE), 0) << "state " << state;

        GamePaused = true;
        float before[16], after[16], colour[4];
        glGetFloatv(GL_MODELVIEW_MATRIX, before);
        std::vector<unsigned char> paused = drawStatus(0.016f);
        glGetFloatv(GL_MODELVIEW_MATRIX, after);
        glGetFloatv(GL_CURRENT_COLOR, colour);
        EXPECT_GT(whitePixelsIn(paused, MIDDLE), 1000) << "state " << state;
        Reach word = whiteReach(paused, MIDDLE);
        EXPECT_NEAR((word.left + word.right) / 2.0, 512, 6) << "state " << state;
        EXPECT_NEAR((word.bottom + word.top) / 2.0, 384, 16) << "state " << state;
        // A word, not a line across the field.
        EXPECT_GT(word.left, 200) << "state " << state;
        EXPECT_LT(word.right, 824) << "state " << state;
        for (Area line : {REMAINING_LINE, THRESHOLD_LINE, END_MESSAGE}) {
            EXPECT_EQ(whitePixelsIn(paused, line), whitePixelsIn(running, line))
                << "state " << state;
        }
        for (int i = 0; i < 16; ++i) {
            EXPECT_EQ(after[i], before[i]) << "state " << state;
        }
        for (float c : colour) {
            EXPECT_EQ(c, 1) << "state " << state;
        }
    }
    GamePaused = false;
}
