/*
 * Reports an empty signal list, and writes text unbuffered to descriptor 2, ignoring failed or
 * short writes.
 */
#include "platform/FatalSignals.h"

#include <io.h>

int systemFatalSignals(const FatalSignal*& signals) {
    signals = nullptr;
    return 0;
}

void writeToStandardError(const char* text, std::size_t length) {
    int written = _write(2, text, static_cast<unsigned>(length));
    (void)written;
}
