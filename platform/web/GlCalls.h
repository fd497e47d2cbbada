#pragma once

// Every GL call the web build makes, written once. A row is the call's name
// after "gl", what it returns, the layer's name for it, its parameters and
// its arguments. The rows make the calls the game's sources see
// (LegacyGl.h, LegacyGl.cpp), the layer's methods and the GL it tells
// (GlLayer), and what a display list keeps (DisplayLists). A GL call that
// is in no row does not compile in the web build.

// Kept in the display list being made, and run again each time it is called.
#define GL_RECORDED_CALLS(X)                                                                       \
    X(BindTexture, void, bindTexture, (GLenum target, GLuint texture), (target, texture))          \
    X(Begin, void, begin, (GLenum mode), (mode))                                                   \
    X(End, void, end, (), ())                                                                      \
    X(Vertex2f, void, vertex2, (GLfloat x, GLfloat y), (x, y))                                     \
    X(Vertex3f, void, vertex, (GLfloat x, GLfloat y, GLfloat z), (x, y, z))                        \
    X(TexCoord2f, void, texCoord, (GLfloat s, GLfloat t), (s, t))                                  \
    X(Color4f, void, color, (GLfloat r, GLfloat g, GLfloat b, GLfloat a), (r, g, b, a))            \
    X(PushMatrix, void, pushMatrix, (), ())                                                        \
    X(PopMatrix, void, popMatrix, (), ())                                                          \
    X(Translatef, void, translate, (GLfloat x, GLfloat y, GLfloat z), (x, y, z))                   \
    X(Rotatef, void, rotate, (GLfloat angle, GLfloat x, GLfloat y, GLfloat z), (angle, x, y, z))   \
    X(Scalef, void, scale, (GLfloat x, GLfloat y, GLfloat z), (x, y, z))

// Settings the layer keeps a record of, for the attribute stacks, or for
// the modelview and the fixed-function state its batch draws with, and
// passes on to the GL (what WebGL lacks of them it leaves out). They run at once, even while a list
// is made; the game makes none inside one.
#define GL_TRACKED_CALLS(X)                                                                        \
    X(LoadIdentity, void, loadIdentity, (), ())                                                    \
    X(MultMatrixf, void, multMatrix, (const GLfloat* m), (m))                                      \
    X(GetFloatv, void, getFloats, (GLenum name, GLfloat * values), (name, values))                 \
    X(Enable, void, enable, (GLenum cap), (cap))                                                   \
    X(Disable, void, disable, (GLenum cap), (cap))                                                 \
    X(IsEnabled, GLboolean, isEnabled, (GLenum cap), (cap))                                        \
    X(MatrixMode, void, matrixMode, (GLenum mode), (mode))                                         \
    X(PixelStorei, void, pixelStore, (GLenum name, GLint value), (name, value))                    \
    X(TexParameteri, void, texParameter, (GLenum target, GLenum name, GLint value),                \
      (target, name, value))                                                                       \
    X(AlphaFunc, void, alphaFunc, (GLenum func, GLclampf ref), (func, ref))

// The layer's alone: the GL under it has no lists and no attribute stacks.
#define GL_LAYER_CALLS(X)                                                                          \
    X(GenLists, GLuint, genLists, (GLsizei range), (range))                                        \
    X(NewList, void, newList, (GLuint list, GLenum mode), (list, mode))                            \
    X(EndList, void, endList, (), ())                                                              \
    X(CallList, void, callList, (GLuint list), (list))                                             \
    X(CallLists, void, callLists, (GLsizei count, GLenum type, const GLvoid* names),               \
      (count, type, names))                                                                        \
    X(ListBase, void, listBase, (GLuint base), (base))                                             \
    X(PushAttrib, void, pushAttrib, (GLbitfield mask), (mask))                                     \
    X(PopAttrib, void, popAttrib, (), ())                                                          \
    X(PushClientAttrib, void, pushClientAttrib, (GLbitfield mask), (mask))                         \
    X(PopClientAttrib, void, popClientAttrib, (), ())

// Dropped. WebGL always draws filled polygons, perspective-correct, and has
// no shading model; and a normal breaks the toolchain's quads, while the
// game draws unlit.
#define GL_DROPPED_CALLS(X)                                                                        \
    X(Normal3f, void, normal, (GLfloat x, GLfloat y, GLfloat z), (x, y, z))                        \
    X(ShadeModel, void, shadeModel, (GLenum mode), (mode))                                         \
    X(PolygonMode, void, polygonMode, (GLenum face, GLenum mode), (face, mode))                    \
    X(Hint, void, hint, (GLenum target, GLenum mode), (target, mode))

// Straight to the browser's GL, which has them as the game uses them, once
// the layer has drawn what it batched. They run at once, even while a list
// is made; the game makes none inside one.
#define GL_BROWSER_CALLS(X)                                                                        \
    X(Clear, void, clear, (GLbitfield mask), (mask))                                               \
    X(ClearColor, void, clearColor, (GLclampf r, GLclampf g, GLclampf b, GLclampf a),              \
      (r, g, b, a))                                                                                \
    X(ClearDepth, void, clearDepth, (GLclampd depth), (depth))                                     \
    X(Viewport, void, viewport, (GLint x, GLint y, GLsizei width, GLsizei height),                 \
      (x, y, width, height))                                                                       \
    X(CullFace, void, cullFace, (GLenum mode), (mode))                                             \
    X(FrontFace, void, frontFace, (GLenum mode), (mode))                                           \
    X(DepthFunc, void, depthFunc, (GLenum func), (func))                                           \
    X(BlendFunc, void, blendFunc, (GLenum source, GLenum target), (source, target))                \
    X(GetIntegerv, void, getIntegers, (GLenum name, GLint * values), (name, values))               \
    X(GenTextures, void, genTextures, (GLsizei count, GLuint * textures), (count, textures))       \
    X(TexImage2D, void, texImage,                                                                  \
      (GLenum target, GLint level, GLint format, GLsizei width, GLsizei height, GLint border,      \
       GLenum pixelFormat, GLenum type, const GLvoid* pixels),                                     \
      (target, level, format, width, height, border, pixelFormat, type, pixels))

// The calls the layer makes to draw what it has batched, with a program of
// its own; the game makes none of them.
#define GL_BATCH_CALLS(X)                                                                          \
    X(GenBuffers, void, genBuffers, (GLsizei count, GLuint * buffers), (count, buffers))           \
    X(BindBuffer, void, bindBuffer, (GLenum target, GLuint buffer), (target, buffer))              \
    X(BufferData, void, bufferData,                                                                \
      (GLenum target, GLsizeiptr size, const GLvoid* data, GLenum usage),                          \
      (target, size, data, usage))                                                                 \
    X(BufferSubData, void, bufferSubData,                                                          \
      (GLenum target, GLintptr offset, GLsizeiptr size, const GLvoid* data),                       \
      (target, offset, size, data))                                                                \
    X(CreateShader, GLuint, createShader, (GLenum kind), (kind))                                   \
    X(ShaderSource, void, shaderSource,                                                            \
      (GLuint shader, GLsizei count, const GLchar* const* texts, const GLint* lengths),            \
      (shader, count, texts, lengths))                                                             \
    X(CompileShader, void, compileShader, (GLuint shader), (shader))                               \
    X(CreateProgram, GLuint, createProgram, (), ())                                                \
    X(AttachShader, void, attachShader, (GLuint program, GLuint shader), (program, shader))        \
    X(BindAttribLocation, void, bindAttribLocation,                                                \
      (GLuint program, GLuint index, const GLchar* name), (program, index, name))                  \
    X(LinkProgram, void, linkProgram, (GLuint program), (program))                                 \
    X(UseProgram, void, useProgram, (GLuint program), (program))                                   \
    X(GetUniformLocation, GLint, getUniformLocation, (GLuint program, const GLchar* name),         \
      (program, name))                                                                             \
    X(Uniform1i, void, uniformInt, (GLint location, GLint value), (location, value))               \
    X(Uniform1f, void, uniformFloat, (GLint location, GLfloat value), (location, value))           \
    X(UniformMatrix4fv, void, uniformMatrix,                                                       \
      (GLint location, GLsizei count, GLboolean transpose, const GLfloat* values),                 \
      (location, count, transpose, values))                                                        \
    X(EnableVertexAttribArray, void, enableVertexAttribArray, (GLuint index), (index))             \
    X(VertexAttribPointer, void, vertexAttribPointer,                                              \
      (GLuint index, GLint size, GLenum type, GLboolean normalized, GLsizei stride,                \
       const GLvoid* pointer),                                                                     \
      (index, size, type, normalized, stride, pointer))                                            \
    X(ActiveTexture, void, activeTexture, (GLenum unit), (unit))                                   \
    X(DrawArrays, void, drawArrays, (GLenum mode, GLint first, GLsizei count),                     \
      (mode, first, count))                                                                        \
    X(DrawElements, void, drawElements,                                                            \
      (GLenum mode, GLsizei count, GLenum type, const GLvoid* indices),                            \
      (mode, count, type, indices))

// What the X11 desktop asks GLX for its window; a page has no X window,
// so the web build refuses these names outright.
#define GL_DESKTOP_ONLY_NAMES(X)                                                                   \
    X(glXGetCurrentDisplay)                                                                        \
    X(glXGetCurrentDrawable)

// Every call the game makes, whatever the layer does with it.
#define GL_ALL_CALLS(X)                                                                            \
    GL_RECORDED_CALLS(X)                                                                           \
    GL_TRACKED_CALLS(X) GL_LAYER_CALLS(X) GL_DROPPED_CALLS(X) GL_BROWSER_CALLS(X)

// The GL calls the layer itself makes, as the fields of a GlTarget.
#define GL_TARGET_CALLS(X) GL_RECORDED_CALLS(X) GL_TRACKED_CALLS(X) GL_BATCH_CALLS(X)
