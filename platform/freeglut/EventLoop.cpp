/*
 * Binds the event-loop hooks to freeglut, with deferred work run from a zero-delay timer.
 */
#include "platform/EventLoop.h"

#include <GL/freeglut.h>
#include <chrono>
#include <cstdlib>
#include <thread>

void prepareEventLoop() {
    glutIgnoreKeyRepeat(1);
}

void watchWindowStatus(void (*onStatus)(int state)) {
    glutWindowStatusFunc(onStatus);
}

void leaveGame(int status) {
    std::exit(status);
}

bool titleFirst() {
    return false;
}

namespace {

void (*idleWork)() = nullptr;

void runIdleWork(int) {
    void (*work)() = idleWork;
    // Cleared before the call, so that work can schedule its successor through callWhenIdle
    // without losing it here.
    idleWork = nullptr;
    work();
}

} // namespace

void callWhenIdle(void (*work)()) {
    idleWork = work;
    glutTimerFunc(0, runIdleWork, 0);
}

void restIdleLoop(int milliseconds) {
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}
