#include "platform/EventLoop.h"

#include "platform/web/Page.h"

void prepareEventLoop() {
    preparePage();
}

void watchWindowStatus(void (*)(int)) {}

void leaveGame(int status) {
    leavePage(status);
}

void restIdleLoop(int) {}
