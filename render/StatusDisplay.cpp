#include "render/StatusDisplay.h"

void StatusDisplay::draw(float) const {}
