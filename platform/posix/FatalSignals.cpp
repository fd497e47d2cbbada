/*
 * Supplies the POSIX side of crash reporting: the bus error signal with its message, and
 * unbuffered output to standard error.
 */
#include "platform/FatalSignals.h"

#include <csignal>
#include <unistd.h>

namespace {

const FatalSignal SYSTEM_FATAL_SIGNALS[] = {
    {SIGBUS, "crashed (bus error)"},
};

} // namespace

int systemFatalSignals(const FatalSignal*& signals) {
    signals = SYSTEM_FATAL_SIGNALS;
    return sizeof SYSTEM_FATAL_SIGNALS / sizeof SYSTEM_FATAL_SIGNALS[0];
}

// write is async-signal-safe, unlike stdio, so a signal handler may call this.
void writeToStandardError(const char* text, std::size_t length) {
    ssize_t written = write(STDERR_FILENO, text, length);
    (void)written;
}
