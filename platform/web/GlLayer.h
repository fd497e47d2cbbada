#pragma once

#include "platform/web/DisplayLists.h"

#include <vector>

// What the browser's GL (WebGL under Emscripten's legacy GL emulation)
// lacks and the game uses, kept in plain code over the calls it does have:
// display lists, the attribute stacks that text printing uses, and the
// current colour, which the layer tracks itself. Normals are dropped: the
// game draws unlit, and the emulation breaks quads that carry one.
//
// The GL it runs on is a table of functions, so the layer also runs
// natively, over any GL or none.
struct GlTarget {
    void (*bindTexture)(unsigned target, unsigned texture);
    void (*begin)(unsigned mode);
    void (*end)();
    void (*vertex)(float x, float y, float z);
    void (*texCoord)(float s, float t);
    void (*color)(float r, float g, float b, float a);
    void (*pushMatrix)();
    void (*popMatrix)();
    void (*translate)(float x, float y, float z);
    void (*rotate)(float angle, float x, float y, float z);
    void (*scale)(float x, float y, float z);
    void (*enable)(unsigned cap);
    void (*disable)(unsigned cap);
    void (*matrixMode)(unsigned mode);
    void (*pixelStore)(unsigned name, int value);
};

// The state that the saved attribute groups hold.
struct GlAttributes {
    // The capabilities the game turns on and off, in this order.
    static constexpr int CAP_COUNT = 6;
    static const unsigned CAPS[CAP_COUNT];
    // The place of cap in CAPS, -1 for one the layer does not keep.
    static int index(unsigned cap);

    float color[4] = {1, 1, 1, 1};
    unsigned matrixMode = 0x1700; // GL_MODELVIEW
    unsigned listBase = 0;
    bool enabled[CAP_COUNT] = {false, false, false, false, false, false};
    int unpackAlignment = 4;
};

class GlLayer {
  public:
    explicit GlLayer(const GlTarget& gl);

    unsigned genLists(int range);
    void newList(unsigned list, unsigned mode);
    void endList();
    void callList(unsigned list);
    // type GL_UNSIGNED_BYTE, GL_UNSIGNED_SHORT or GL_UNSIGNED_INT; each list
    // is offset by the list base.
    void callLists(int count, unsigned type, const void* names);
    void listBase(unsigned base);

    void bindTexture(unsigned target, unsigned texture);
    void begin(unsigned mode);
    void end();
    void vertex(float x, float y, float z);
    void texCoord(float s, float t);
    void color(float r, float g, float b, float a);
    void pushMatrix();
    void popMatrix();
    void translate(float x, float y, float z);
    void rotate(float angle, float x, float y, float z);
    void scale(float x, float y, float z);

    void enable(unsigned cap);
    void disable(unsigned cap);
    // From the layer's own record; false for a capability it does not keep.
    bool isEnabled(unsigned cap) const;
    void matrixMode(unsigned mode);
    void pixelStore(unsigned name, int value);
    // GL_CURRENT_BIT, GL_ENABLE_BIT, GL_LIST_BIT and GL_TRANSFORM_BIT are
    // kept; GL_CLIENT_PIXEL_STORE_BIT for the client stack.
    void pushAttrib(unsigned mask);
    void popAttrib();
    void pushClientAttrib(unsigned mask);
    void popClientAttrib();

    GlAttributes state;
    DisplayLists lists;

  private:
    struct Saved {
        unsigned mask;
        GlAttributes state;
    };

    // Records the call into the list being made, or else runs it.
    void perform(const ListCall& call);
    void run(const ListCall& call);
    static void runCall(const ListCall& call, void* layer);
    void setEnabled(unsigned cap, bool on);
    void restore(const Saved& saved);

    GlTarget gl;
    std::vector<Saved> server;
    std::vector<Saved> client;
};
