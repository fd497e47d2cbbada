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
    std::vector<Matrix> stack;
    GLenum mode = GL_QUADS;
    GLfloat currentTexCoord[2] = {0, 0};
    // Whether the GL has been set up to draw from the array.
    bool ready = false;
};
