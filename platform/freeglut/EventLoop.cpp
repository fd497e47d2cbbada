#include "platform/EventLoop.h"

#include <GL/freeglut.h>
#include <cstdlib>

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
    idleWork = nullptr;
    work();
}

} // namespace

void callWhenIdle(void (*work)()) {
    idleWork = work;
    glutTimerFunc(0, runIdleWork, 0);
}
