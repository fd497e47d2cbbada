#include "world/DesireList.h"

void DesireList::update(float) {}
void DesireList::draw() {}
