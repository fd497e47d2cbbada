// The game's maths over the unit tests' fixed grid, on the platform it is
// built for, against the digest Linux gives: the Windows exe under Wine and
// the page in a browser run this, where GoogleTest does not. Says on one line
// whether the two are the same, and ends with status 0 when they are.
//
//   math_digest

#include "tests/PortableMathDigest.h"

#include <cstdio>

int main() {
    std::uint64_t digest = portableMathDigest();
    bool same = digest == LINUX_MATH_DIGEST;
    std::printf("math_digest: the maths gives %016llx, %s Linux's %016llx\n",
                static_cast<unsigned long long>(digest), same ? "the same as" : "not",
                static_cast<unsigned long long>(LINUX_MATH_DIGEST));
    return same ? 0 : 1;
}
