#pragma once

#include <unordered_map>
#include <vector>

// Display lists for a GL that has none (the browser's): the calls a list is
// made of are recorded, and replayed through whatever runs a call.

enum class ListOp {
    BIND_TEXTURE,
    BEGIN,
    END,
    VERTEX,
    TEX_COORD,
    COLOR,
    PUSH_MATRIX,
    POP_MATRIX,
    TRANSLATE,
    ROTATE,
    SCALE,
    // A list called from a list; named when the outer list runs.
    CALL_LIST,
};

// One recorded call: name is the texture, primitive or list, v the numbers.
struct ListCall {
    ListOp op;
    unsigned name = 0;
    float v[4] = {0, 0, 0, 0};
};

bool operator==(const ListCall& a, const ListCall& b);

class DisplayLists {
  public:
    // GL's own limit on lists calling lists; a deeper call is dropped.
    static constexpr int MAX_NESTING = 64;
    using Runner = void (*)(const ListCall& call, void* context);

    // The first of range consecutive unused names; 0 for a range below 1.
    unsigned generate(int range);
    // mode is GL_COMPILE or GL_COMPILE_AND_EXECUTE. A list being made takes
    // no other; its calls replace the list's old ones at end().
    void begin(unsigned list, unsigned mode);
    void end();
    // Keeps the call in the list being made. True when the call is to run
    // now as well: no list is being made, or it is made and executed.
    bool record(const ListCall& call);
    // Replays a list; an unknown list does nothing.
    void call(unsigned list, Runner run, void* context) const;

    bool compiling = false;
    bool executing = false;
    unsigned listBase = 0;
    std::unordered_map<unsigned, std::vector<ListCall>> lists;

  private:
    void replay(unsigned list, Runner run, void* context, int depth) const;

    unsigned nextName = 1;
    unsigned current = 0;
    std::vector<ListCall> pending;
};
