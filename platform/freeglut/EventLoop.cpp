#include "platform/EventLoop.h"

#include <GL/freeglut.h>
#include <cstdlib>

void prepareEventLoop() {
    glutIgnoreKeyRepeat(1);
}

void watchWindowStatus(void (*onStatus)(int state)) {
    glutWindowStatusFunc(onStatus);
}

void leaveGame() {
    std::exit(0);
}
