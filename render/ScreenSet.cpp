#include "render/ScreenSet.h"

ScreenSet* ScreenSet::instance() {
    static ScreenSet* screens = new ScreenSet();
    return screens;
}

void ScreenSet::load() {}

void ScreenSet::setRect(double newTop, double newRight, double newBottom, double newLeft) {
    top = newTop;
    right = newRight;
    bottom = newBottom;
    left = newLeft;
}

void ScreenSet::drawBackground() {}
void ScreenSet::drawTitle() {}
void ScreenSet::drawInstructions() {}
