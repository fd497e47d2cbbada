#include "world/Blower.h"

void Blower::update(float) {}
void Blower::draw() {}
void Blower::moveTo(float worldX, float worldY) {
    x = worldX;
    y = worldY;
}
