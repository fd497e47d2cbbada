#pragma once

#include <GL/gl.h>
#include <array>
#include <vector>

struct GlTarget;

// The game's primitives gathered into one array, for a GL on which each
// draw is dear (the browser's): every vertex is moved through the
// modelview here, as GL would, and kept with its texture coordinate and
// colour, so that one draw takes many primitives, in the order they came.
// The GL's own modelview stays the identity; its projection is the GL's.
//
// What is gathered goes into a buffer of the GL's, each draw's after the
// last one's, and quads are drawn as the triangles of an index buffer made
// once: the browser's GL then sets up nothing anew for a draw, where from
// client arrays it would upload, point and tear down every time. The batch
// keeps both buffers bound; nothing else in the web build binds one.
class VertexBatch {
  public:
    using Matrix = std::array<GLfloat, 16>; // column by column, as GL's

    struct Vertex {
        GLfloat position[4];
        GLfloat texCoord[2];
        GLfloat color[4];
    };

    // A draw takes at most this many vertices (a multiple of four: whole
    // quads), which the toolchain's GL can index with 16 bits.
    static constexpr std::size_t MAX_VERTICES = 8192;
    // The GL's vertex buffer holds this many, a few frames' worth, before
    // the draws begin again at its start; its indices still fit 16 bits.
    static constexpr std::size_t BUFFER_VERTICES = 4 * MAX_VERTICES;
    // GL's least modelview stack depth: a push beyond it is refused.
    static constexpr std::size_t STACK_DEPTH = 32;

    VertexBatch();

    void loadIdentity();
    void multiply(const GLfloat* m);
    void translate(GLfloat x, GLfloat y, GLfloat z);
    void rotate(GLfloat angle, GLfloat x, GLfloat y, GLfloat z);
    void scale(GLfloat x, GLfloat y, GLfloat z);
    void push();
    void pop();
    const Matrix& modelview() const { return stack.back(); }

    // A primitive of another kind than those gathered draws them first.
    void begin(GLenum mode, const GlTarget& gl);
    void vertex(GLfloat x, GLfloat y, GLfloat z, const GLfloat* color);
    void texCoord(GLfloat s, GLfloat t);
    void end(const GlTarget& gl);
    // Draws what is gathered, if anything.
    void flush(const GlTarget& gl);

    std::vector<Vertex> vertices;

  private:
    void prepare(const GlTarget& gl);

    std::vector<Matrix> stack;
    GLenum mode = GL_QUADS;
    GLfloat currentTexCoord[2] = {0, 0};
    // Whether the GL has been set up to draw from the buffers.
    bool ready = false;
    // Where in the vertex buffer the next draw's vertices go: always at a
    // quad's start.
    std::size_t next = 0;
};
