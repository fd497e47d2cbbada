#include "platform/SystemCursor.h"

// What every platform's cursor shares: whether the pointer may be warped.

namespace {

bool warpsAllowed = true;

} // namespace

void allowPointerWarps(bool allowed) {
    warpsAllowed = allowed;
}

bool pointerWarpsAllowed() {
    return warpsAllowed;
}
