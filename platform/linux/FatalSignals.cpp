#include "platform/FatalSignals.h"

#include <csignal>

namespace {

// A crash from running out of stack still has room for its line.
char crashStack[64 * 1024];

} // namespace

void catchFatalSignals(const FatalSignal* signals, int count, void (*handler)(int)) {
    stack_t stack{};
    stack.ss_sp = crashStack;
    stack.ss_size = sizeof crashStack;
    sigaltstack(&stack, nullptr);
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    // A second crash inside the handler ends the game as it would have.
    action.sa_flags = SA_ONSTACK | SA_RESETHAND;
    for (int i = 0; i < count; ++i) {
        sigaction(signals[i].number, &action, nullptr);
    }
}
