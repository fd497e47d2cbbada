/*
 * Gathers calls in pending between begin and end, files them under a list name, and replays them
 * through the caller's runner, following nested lists recursively.
 */
#include "platform/web/DisplayLists.h"

#include <GL/gl.h>
#include <algorithm>

unsigned DisplayLists::generate(int range) {
    if (range < 1) {
        return 0;
    }
    unsigned first = nextName;
    nextName += static_cast<unsigned>(range);
    for (unsigned list = first; list < nextName; ++list) {
        lists[list];
    }
    return first;
}

void DisplayLists::begin(unsigned list, unsigned mode) {
    if (compiling || list == 0) {
        return;
    }
    compiling = true;
    executing = mode == GL_COMPILE_AND_EXECUTE;
    current = list;
    pending.clear();
    // Keeps generate clear of names the caller picked: after begin(10, mode), nextName is at least
    // 11.
    nextName = std::max(nextName, list + 1);
}

void DisplayLists::end() {
    if (!compiling) {
        return;
    }
    // Stored only here, so replaying this list while it is being remade still runs its old calls.
    lists[current] = pending;
    compiling = false;
    executing = false;
}

bool DisplayLists::record(const ListCall& call) {
    if (!compiling) {
        return true;
    }
    pending.push_back(call);
    return executing;
}

void DisplayLists::call(unsigned list, Runner run, void* context) const {
    replay(list, run, context, 1);
}

void DisplayLists::replay(unsigned list, Runner run, void* context, int depth) const {
    auto found = lists.find(list);
    // Depth starts at 1, so 64 levels run and the 65th is dropped, which also ends a list that
    // calls itself.
    if (found == lists.end() || depth > MAX_NESTING) {
        return;
    }
    for (const ListCall& c : found->second) {
        if (c.op == ListOp::CallList) {
            replay(c.argument<unsigned>(0), run, context, depth + 1);
        } else {
            run(c, context);
        }
    }
}
