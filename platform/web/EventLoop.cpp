/*
 * Hands start-up, exit and deferred work to the page; status watching and idle rests do nothing.
 */
#include "platform/EventLoop.h"

#include "platform/web/Page.h"

void prepareEventLoop() {
    preparePage();
}

void watchWindowStatus(void (*)(int)) {}

void leaveGame(int status) {
    leavePage(status);
}

bool titleFirst() {
    return true;
}

void callWhenIdle(void (*work)()) {
    callAfterFrame(work);
}

void restIdleLoop(int) {}
