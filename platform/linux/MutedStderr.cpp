#include "platform/MutedStderr.h"

// The audio thread may still hold the quiet stream when stderr is given
// back, so it is opened once and kept.
MutedStderr::MutedStderr() : saved(stderr) {
    static std::FILE* nowhere = std::fopen("/dev/null", "w");
    if (nowhere != nullptr) {
        stderr = nowhere;
    }
}

MutedStderr::~MutedStderr() {
    stderr = saved;
}
