#include "render/StatusDisplay.h"

#include "app/GameState.h"
#include "render/TextFont.h"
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
}
