#pragma once

#include "platform/web/GlCalls.h"

#include <cstdint>
#include <cstring>
#include <unordered_map>
#include <vector>

// Display lists for a GL that has none (the browser's): the calls a list is
// made of are recorded, and replayed through whatever runs a call.

#define ZAVRELLE_LIST_OP(Name, Returns, method, parameters, arguments) Name,
enum class ListOp {
    GL_RECORDED_CALLS(ZAVRELLE_LIST_OP)
    // A list called from a list; named when the outer list runs.
    CallList,
};
#undef ZAVRELLE_LIST_OP

// One recorded call: its arguments, each kept as its bits (every argument a
// list keeps is a 32-bit name, enum or float).
struct ListCall {
    static constexpr int MAX_ARGUMENTS = 4;

    // This call with these arguments: ListCall{op}.with(x, y, z).
    template <typename... Arguments> ListCall with(Arguments... values) const {
        static_assert(sizeof...(Arguments) <= MAX_ARGUMENTS);
        ListCall call = *this;
        int i = 0;
        (call.keep(i++, values), ...);
        return call;
    }
    template <typename T> T argument(int i) const {
        T value;
        std::memcpy(&value, &arguments[i], sizeof value);
        return value;
    }

    ListOp op;
    std::uint32_t arguments[MAX_ARGUMENTS] = {0, 0, 0, 0};

  private:
    template <typename T> void keep(int i, T value) {
        static_assert(sizeof(T) == sizeof(std::uint32_t));
        std::memcpy(&arguments[i], &value, sizeof value);
    }
};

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
    std::unordered_map<unsigned, std::vector<ListCall>> lists;

  private:
    void replay(unsigned list, Runner run, void* context, int depth) const;

    unsigned nextName = 1;
    unsigned current = 0;
    std::vector<ListCall> pending;
};
