#pragma once

// Included first into every game source of the web build (the compiler's
// -include): the game's GL calls are the rows of platform/web/GlCalls.h,
// each going to the game's own layer (platform/web/GlLayer) or, named in
// its row, to the browser's GL. The browser's own declarations are kept in
// a namespace of their own, which only LegacyGl.cpp may name, so a call
// that no row lists does not compile. Nothing here is used by the other
// builds.

// Headers the browser's GL header includes, so that they are the world's
// and not in the namespace.
#include <KHR/khrplatform.h>
#include <stddef.h>
#include <stdlib.h>

// The batch draws from buffers with a program of its own (GL 1.5 and 2.0),
// whose calls the header declares only when asked to.
#define GL_GLEXT_PROTOTYPES
namespace browserGl {
#include <GL/gl.h>
}
#undef GL_GLEXT_PROTOTYPES

using browserGl::GLbitfield;
using browserGl::GLboolean;
using browserGl::GLbyte;
using browserGl::GLchar;
using browserGl::GLclampd;
using browserGl::GLclampf;
using browserGl::GLdouble;
using browserGl::GLenum;
using browserGl::GLfloat;
using browserGl::GLint;
using browserGl::GLintptr;
using browserGl::GLshort;
using browserGl::GLsizei;
using browserGl::GLsizeiptr;
using browserGl::GLubyte;
using browserGl::GLuint;
using browserGl::GLushort;
using browserGl::GLvoid;

// Beside this header: it is put before every source, whatever rooms the
// source sees.
#include "GlCalls.h"

#define ZAVRELLE_DECLARE_GL(Name, Returns, method, parameters, arguments)                          \
    Returns gl##Name parameters;
GL_ALL_CALLS(ZAVRELLE_DECLARE_GL)
#undef ZAVRELLE_DECLARE_GL

// The frame is shown once the layer has drawn what it batched.
extern "C" void zavrelleSwapBuffers(void);

#ifndef ZAVRELLE_GL_LAYER_ENTRY_POINTS
#define glutSwapBuffers zavrelleSwapBuffers
#define ZAVRELLE_PRAGMA(text) _Pragma(#text)
#define ZAVRELLE_REFUSE(name) ZAVRELLE_PRAGMA(GCC poison name)
GL_DESKTOP_ONLY_NAMES(ZAVRELLE_REFUSE)
ZAVRELLE_REFUSE(browserGl)
#undef ZAVRELLE_REFUSE
#undef ZAVRELLE_PRAGMA
#endif
