/*
 * Holds one process-wide flag, true until the setter first changes it.
 */
#include "platform/SystemCursor.h"

namespace {

bool warpsAllowed = true;

} // namespace

void allowPointerWarps(bool allowed) {
    warpsAllowed = allowed;
}

bool pointerWarpsAllowed() {
    return warpsAllowed;
}
