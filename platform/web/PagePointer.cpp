/*
 * Adds the offsets warp stores: warping to 400 at page 100 stores 300.
 */
#include "platform/web/PagePointer.h"

int PagePointer::gameX(int pageX) const {
    return pageX + offsetX;
}

int PagePointer::gameY(int pageY) const {
    return pageY + offsetY;
}

void PagePointer::warp(int x, int y, int pageX, int pageY) {
    offsetX = x - pageX;
    offsetY = y - pageY;
}
