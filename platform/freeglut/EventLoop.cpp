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

void restIdleLoop(int milliseconds) {
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}
