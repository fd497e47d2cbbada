#include "platform/FatalSignals.h"

#include <csignal>

// No alternate stack to run on.
void catchFatalSignals(const FatalSignal* signals, int count, void (*handler)(int)) {
    for (int i = 0; i < count; ++i) {
        std::signal(signals[i].number, handler);
    }
}
