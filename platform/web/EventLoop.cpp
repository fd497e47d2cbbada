#include "platform/EventLoop.h"

#include "platform/web/Page.h"

void prepareEventLoop() {
    preparePage();
}

void watchWindowStatus(void (*)(int)) {}

void leaveGame() {
    leavePage();
}
