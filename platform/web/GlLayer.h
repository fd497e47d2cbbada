#pragma once

#include "platform/web/DisplayLists.h"
#include "platform/web/GlCalls.h"
#include "platform/web/VertexBatch.h"

#include <GL/gl.h>
#include <vector>

// What the browser's GL (WebGL under Emscripten's legacy GL emulation)
// lacks and the game uses, kept in plain code over the calls it does have:
// display lists, the attribute stacks that text printing uses, and the
// current colour, which the layer tracks itself. A batched layer also
// gathers the primitives into few draws (VertexBatch), keeping the
// modelview, the 2D texture bindings and the state the batch draws in
// (texturing and the alpha test) itself.
//
// The GL it runs on is a table of functions, so the layer also runs
// natively, over any GL or none.
#define ZAVRELLE_TARGET_FIELD(Name, Returns, method, parameters, arguments)                        \
    Returns(*method) parameters;
struct GlTarget {
    GL_TARGET_CALLS(ZAVRELLE_TARGET_FIELD)
};
#undef ZAVRELLE_TARGET_FIELD

// The state that the saved attribute groups hold.
struct GlAttributes {
    // The capabilities the game turns on and off, in this order.
    static constexpr int CAP_COUNT = 6;
    static const unsigned CAPS[CAP_COUNT];
    // The place of cap in CAPS, -1 for one the layer does not keep.
    static int index(unsigned cap);

    float color[4] = {1, 1, 1, 1};
    unsigned matrixMode = GL_MODELVIEW;
    unsigned listBase = 0;
    bool enabled[CAP_COUNT] = {false, false, false, false, false, false};
    int unpackAlignment = 4;
};

// One method for each call of GlCalls.h's recorded, tracked and layer rows.
// A recorded call runs at once unless a list is being made. callLists takes
// names of type GL_UNSIGNED_BYTE, GL_UNSIGNED_SHORT or GL_UNSIGNED_INT, each
// offset by the list base. isEnabled answers from the layer's own record
// for a capability of GlAttributes::CAPS, and asks the GL for another. The
// attribute stacks keep GL_CURRENT_BIT, GL_ENABLE_BIT, GL_LIST_BIT and
// GL_TRANSFORM_BIT, and GL_CLIENT_PIXEL_STORE_BIT for the client stack.
// getFloats answers GL_MODELVIEW_MATRIX itself when it batches.
#define ZAVRELLE_LAYER_METHOD(Name, Returns, method, parameters, arguments)                        \
    Returns method parameters;
class GlLayer {
  public:
    // A batched layer takes the GL's modelview to be the identity from now on.
    explicit GlLayer(const GlTarget& gl, bool batched = false);

    GL_RECORDED_CALLS(ZAVRELLE_LAYER_METHOD)
    GL_TRACKED_CALLS(ZAVRELLE_LAYER_METHOD)
    GL_LAYER_CALLS(ZAVRELLE_LAYER_METHOD)

    // Draws what is batched: before any other call reaches the GL, and
    // before the frame is shown.
    void flush();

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
    void runBatched(const ListCall& call);
    void runOnGl(const ListCall& call);
    static void runCall(const ListCall& call, void* layer);
    void setEnabled(unsigned cap, bool on);
    // Tells the batch the fixed-function state it draws in from now on.
    void shade();
    void save(std::vector<Saved>& stack, unsigned mask);
    void restore(const Saved& saved);

    GlTarget gl;
    bool batched;
    VertexBatch batch;
    GLenum alphaTestFunc = GL_ALWAYS;
    GLfloat alphaTestRef = 0;
    std::vector<Saved> server;
    std::vector<Saved> client;
};
#undef ZAVRELLE_LAYER_METHOD
