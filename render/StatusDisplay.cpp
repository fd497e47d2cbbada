#include "render/StatusDisplay.h"

#include "app/GameState.h"
#include "render/TextFont.h"
#include "support/Geometry.h"
#include "world/BuggySwarm.h"
#include "world/DesireList.h"
#include "world/WorldObjects.h"

#include <GL/gl.h>

namespace {

// World units per glyph pixel: an em of the 96-point font is 5.12 units in
// play and 12.8 units for the end message.
constexpr float COUNT_SCALE = 0.04f;
constexpr float MESSAGE_SCALE = 0.1f;

void drawCounts() {
    glTranslatef(-5, 5, 0);
    glColor4f(1, 1, 1, 1);
    glPushMatrix();
    glScalef(COUNT_SCALE, COUNT_SCALE, 0);
    print(TextFont::instance(), "Buggies Remaining: %i", buggySwarm.activeCount);
    glPopMatrix();
    glTranslatef(0, -4, 0);
    glScalef(COUNT_SCALE, COUNT_SCALE, 0);
    print(TextFont::instance(), "Threshold: %i", desireList.threshold());
}

void drawMessage(float x, const char* text) {
    glTranslatef(x, 50, 0);
    glColor4f(1, 1, 1, 1);
    glScalef(MESSAGE_SCALE, MESSAGE_SCALE, 0);
    print(TextFont::instance(), text);
}

// The pause's word sits in the middle of the field, at the end message's
// size; its capitals (about two thirds of an em high) straddle the middle.
constexpr const char* PAUSED_TEXT = "Paused";
constexpr float CAPITALS_MIDDLE_EMS = 0.33f;
// The font is set at 96 dots per inch: an em of a size in points, in pixels.
constexpr float PIXELS_PER_POINT = 96.0f / 72.0f;

void drawPaused() {
    const TextFont* font = TextFont::instance();
    float x = (FIELD_LEFT + FIELD_RIGHT) / 2.0f - textWidth(font, PAUSED_TEXT) * MESSAGE_SCALE / 2;
    float y = (FIELD_TOP + FIELD_BOTTOM) / 2.0f -
              CAPITALS_MIDDLE_EMS * font->height * PIXELS_PER_POINT * MESSAGE_SCALE;
    glPushMatrix();
    glTranslatef(x, y, 0);
    glColor4f(1, 1, 1, 1);
    glScalef(MESSAGE_SCALE, MESSAGE_SCALE, 0);
    print(font, PAUSED_TEXT);
    glPopMatrix();
}

} // namespace

void StatusDisplay::draw(float) const {
    if (GameState != STATE_PLAYING && GameState != STATE_WON && GameState != STATE_LOST) {
        return;
    }
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    if (GameState == STATE_PLAYING) {
        drawCounts();
    } else if (GameState == STATE_WON) {
        drawMessage(-25, "Victory!");
    } else {
        drawMessage(-30, "Game Over!");
    }
    glPopMatrix();
    if (GamePaused) {
        drawPaused();
    }
}
