// The web build's GL calls (platform/web/GlCalls.h), over one GlLayer on the
// browser's GL. This file alone sees the browser's calls.

#define ZAVRELLE_GL_LAYER_ENTRY_POINTS
#include "platform/web/LegacyGl.h"

#include "platform/web/GlLayer.h"

#include <GL/glut.h>

namespace {

// GlTarget's fields and these initializers come from the same rows, so each function lands in its
// own field by position.
#define BROWSER_ENTRY(Name, Returns, method, parameters, arguments) browserGl::gl##Name,
const GlTarget BROWSER_GL = {GL_TARGET_CALLS(BROWSER_ENTRY)};
#undef BROWSER_ENTRY

// Built at the first call and not at program start, because the constructor of a batched layer
// already calls the GL.
GlLayer& layer() {
    static GlLayer gl(BROWSER_GL, true);
    return gl;
}

// Takes the arguments of a dropped call so that its parameters count as used.
template <typename... Arguments> void ignore(Arguments...) {}

} // namespace

// Recorded, tracked and layer rows share this form, since returning a void expression is allowed
// in a void function.
#define TO_LAYER(Name, Returns, method, parameters, arguments)                                     \
    Returns gl##Name parameters {                                                                  \
        return layer().method arguments;                                                           \
    }
GL_RECORDED_CALLS(TO_LAYER)
GL_TRACKED_CALLS(TO_LAYER)
GL_LAYER_CALLS(TO_LAYER)
#undef TO_LAYER

#define DROPPED(Name, Returns, method, parameters, arguments)                                      \
    Returns gl##Name parameters {                                                                  \
        ignore arguments;                                                                          \
    }
GL_DROPPED_CALLS(DROPPED)
#undef DROPPED

#define TO_BROWSER(Name, Returns, method, parameters, arguments)                                   \
    Returns gl##Name parameters {                                                                  \
        layer().flush();                                                                           \
        return browserGl::gl##Name arguments;                                                      \
    }
GL_BROWSER_CALLS(TO_BROWSER)
#undef TO_BROWSER

void zavrelleSwapBuffers() {
    // The last primitives may still be waiting in the batch, and would miss this frame if the
    // buffers were swapped first.
    layer().flush();
    glutSwapBuffers();
}
