#pragma once

#include <GL/gl.h>
#include <array>
#include <cstdint>
#include <vector>

struct GlTarget;

// The game's primitives gathered into one array, for a GL on which each
// draw is dear (the browser's): every vertex is moved through the
// modelview here, as GL would, and kept with its texture coordinate and
// colour, so that one draw takes many primitives, in the order they came.
// The GL's own modelview is left alone; its projection is the GL's.
//
// What is gathered goes into a buffer of the GL's, each draw's after the
// last one's, and quads are drawn as the triangles of an index buffer made
// once. The batch draws with a program of its own, which does what the
// fixed-function GL does with the state the game draws in (a texture
// modulating the colour, or none, and the alpha test), and which takes its
// textures from several units at once: a texture is bound to a unit of its
// own beside those the gathered primitives use, and each vertex names its
// unit, so that a change of texture is no reason to draw. The batch keeps
// its buffers bound and its program in use; nothing else in the web build
// binds one or draws.
class VertexBatch {
  public:
    using Matrix = std::array<GLfloat, 16>; // column by column, as GL's

    struct Vertex {
        GLfloat position[4];
        GLfloat texCoord[2];
        GLfloat color[4];
        GLfloat unit;
    };

    // What the fixed-function GL would do with the colour of what is drawn
    // next; the layer draws what is gathered before it changes any of it.
    struct Shading {
        bool textured = false;
        // GL_ALWAYS while the alpha test is off.
        GLenum alphaFunc = GL_ALWAYS;
        GLfloat alphaRef = 0;
    };

    // A draw takes at most this many vertices (a multiple of four: whole
    // quads), which the toolchain's GL can index with 16 bits.
    static constexpr std::size_t MAX_VERTICES = 8192;
    // The GL's vertex buffer holds this many, a few frames' worth, before
    // the draws begin again at its start; its indices still fit 16 bits.
    static constexpr std::size_t BUFFER_VERTICES = 4 * MAX_VERTICES;
    // GL's least modelview stack depth: a push beyond it is refused.
    static constexpr std::size_t STACK_DEPTH = 32;
    // The texture units a draw takes its textures from: as many as every
    // WebGL has for a fragment shader.
    static constexpr int UNITS = 8;

    VertexBatch();

    void loadIdentity();
    void multiply(const GLfloat* m);
    void translate(GLfloat x, GLfloat y, GLfloat z);
    void rotate(GLfloat angle, GLfloat x, GLfloat y, GLfloat z);
    void scale(GLfloat x, GLfloat y, GLfloat z);
    void push();
    void pop();
    const Matrix& modelview() const { return stack.back(); }

    // The 2D texture that what follows is drawn with, and that the GL's
    // active unit holds once the batch is drawn. A texture that no unit
    // holds takes the one used longest ago among those the gathered
    // primitives leave free; with none free, they are drawn first.
    void bindTexture(GLuint texture, const GlTarget& gl);

    // A primitive of another kind than those gathered draws them first.
    void begin(GLenum mode, const GlTarget& gl);
    void vertex(GLfloat x, GLfloat y, GLfloat z, const GLfloat* color);
    void texCoord(GLfloat s, GLfloat t);
    void end(const GlTarget& gl);
    // Draws what is gathered, if anything, and makes the unit of the texture
    // last bound the GL's active one, for whatever the GL is told next.
    void flush(const GlTarget& gl);

    Shading shading;
    std::vector<Vertex> vertices;

  private:
    // The texture a unit holds, and when it was last bound or asked for.
    struct Unit {
        GLuint texture = 0;
        std::uint64_t used = 0;
    };
    // The program's uniforms, and what they were last set to.
    struct Uniforms {
        GLint projection = -1;
        GLint textured = -1;
        GLint alphaFunc = -1;
        GLint alphaRef = -1;
        bool set = false;
        Matrix projectionValue{};
        Shading shadingValue;
    };

    void prepare(const GlTarget& gl);
    void setUniforms(const GlTarget& gl);
    void draw(const GlTarget& gl);

    std::vector<Matrix> stack;
    GLenum mode = GL_QUADS;
    GLfloat currentTexCoord[2] = {0, 0};
    // Whether the GL has been set up to draw from the buffers.
    bool ready = false;
    // Where in the vertex buffer the next draw's vertices go: always at a
    // quad's start.
    std::size_t next = 0;
    Unit units[UNITS];
    // The unit of the texture last bound, and the GL's active one.
    int current = 0;
    int active = 0;
    // The units that the gathered vertices take textures from, one bit each.
    unsigned pending = 0;
    std::uint64_t clock = 0;
    Uniforms uniforms;
};
