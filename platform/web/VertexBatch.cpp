#include "platform/web/VertexBatch.h"

#include "platform/web/GlLayer.h"

#include <cmath>
#include <cstddef>
#include <cstdint>

namespace {

constexpr VertexBatch::Matrix IDENTITY = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
constexpr double PI = 3.14159265358979323846;

// a times b, as glMultMatrix makes it.
VertexBatch::Matrix product(const VertexBatch::Matrix& a, const GLfloat* b) {
    VertexBatch::Matrix m{};
    for (int column = 0; column < 4; ++column) {
        for (int row = 0; row < 4; ++row) {
            GLfloat sum = 0;
            for (int k = 0; k < 4; ++k) {
                sum += a[k * 4 + row] * b[column * 4 + k];
            }
            m[column * 4 + row] = sum;
        }
    }
    return m;
}

// Primitives that may follow each other in one draw: no strips or fans.
bool separate(GLenum mode) {
    return mode == GL_POINTS || mode == GL_LINES || mode == GL_TRIANGLES || mode == GL_QUADS;
}

// A quad's corners, as the two triangles GL makes of it.
constexpr int QUAD_CORNERS = 4;
constexpr int QUAD_INDICES = 6;
constexpr std::uint16_t QUAD_TRIANGLES[QUAD_INDICES] = {0, 1, 2, 0, 2, 3};

const GLvoid* offset(std::size_t bytes) {
    return reinterpret_cast<const GLvoid*>(bytes);
}

} // namespace

VertexBatch::VertexBatch() : stack{IDENTITY} {}

void VertexBatch::loadIdentity() {
    stack.back() = IDENTITY;
}

void VertexBatch::multiply(const GLfloat* m) {
    stack.back() = product(stack.back(), m);
}

void VertexBatch::translate(GLfloat x, GLfloat y, GLfloat z) {
    const GLfloat m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, x, y, z, 1};
    multiply(m);
}

// GL's rotation about the axis (x, y, z), which it makes a unit first.
void VertexBatch::rotate(GLfloat angle, GLfloat x, GLfloat y, GLfloat z) {
    GLfloat length = std::sqrt(x * x + y * y + z * z);
    if (length == 0) {
        return;
    }
    x /= length;
    y /= length;
    z /= length;
    GLfloat radians = static_cast<GLfloat>(angle * PI / 180);
    GLfloat c = std::cos(radians);
    GLfloat s = std::sin(radians);
    GLfloat t = 1 - c;
    const GLfloat m[16] = {t * x * x + c,
                           t * x * y + s * z,
                           t * x * z - s * y,
                           0,
                           t * x * y - s * z,
                           t * y * y + c,
                           t * y * z + s * x,
                           0,
                           t * x * z + s * y,
                           t * y * z - s * x,
                           t * z * z + c,
                           0,
                           0,
                           0,
                           0,
                           1};
    multiply(m);
}

void VertexBatch::scale(GLfloat x, GLfloat y, GLfloat z) {
    const GLfloat m[16] = {x, 0, 0, 0, 0, y, 0, 0, 0, 0, z, 0, 0, 0, 0, 1};
    multiply(m);
}

void VertexBatch::push() {
    if (stack.size() < STACK_DEPTH) {
        stack.push_back(stack.back());
    }
}

void VertexBatch::pop() {
    if (stack.size() > 1) {
        stack.pop_back();
    }
}

void VertexBatch::begin(GLenum primitive, const GlTarget& gl) {
    if (primitive != mode || vertices.size() >= MAX_VERTICES) {
        flush(gl);
    }
    mode = primitive;
}

void VertexBatch::vertex(GLfloat x, GLfloat y, GLfloat z, const GLfloat* color) {
    // A primitive longer than the buffer is cut where the buffer ends.
    if (vertices.size() >= BUFFER_VERTICES) {
        return;
    }
    const Matrix& m = stack.back();
    Vertex v{};
    for (int row = 0; row < 4; ++row) {
        v.position[row] = m[row] * x + m[4 + row] * y + m[8 + row] * z + m[12 + row];
    }
    v.texCoord[0] = currentTexCoord[0];
    v.texCoord[1] = currentTexCoord[1];
    for (int i = 0; i < 4; ++i) {
        v.color[i] = color[i];
    }
    vertices.push_back(v);
}

void VertexBatch::texCoord(GLfloat s, GLfloat t) {
    currentTexCoord[0] = s;
    currentTexCoord[1] = t;
}

void VertexBatch::end(const GlTarget& gl) {
    if (!separate(mode)) {
        flush(gl);
    }
}

void VertexBatch::prepare(const GlTarget& gl) {
    GLuint buffers[2] = {0, 0};
    gl.genBuffers(2, buffers);
    gl.bindBuffer(GL_ARRAY_BUFFER, buffers[0]);
    gl.bufferData(GL_ARRAY_BUFFER, BUFFER_VERTICES * sizeof(Vertex), nullptr, GL_DYNAMIC_DRAW);
    std::vector<std::uint16_t> indices;
    indices.reserve(BUFFER_VERTICES / QUAD_CORNERS * QUAD_INDICES);
    for (std::size_t corner = 0; corner < BUFFER_VERTICES; corner += QUAD_CORNERS) {
        for (std::uint16_t i : QUAD_TRIANGLES) {
            indices.push_back(static_cast<std::uint16_t>(corner + i));
        }
    }
    gl.bindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers[1]);
    gl.bufferData(GL_ELEMENT_ARRAY_BUFFER,
                  static_cast<GLsizeiptr>(indices.size() * sizeof(indices[0])), indices.data(),
                  GL_STATIC_DRAW);
    gl.enableClientState(GL_VERTEX_ARRAY);
    gl.enableClientState(GL_TEXTURE_COORD_ARRAY);
    gl.enableClientState(GL_COLOR_ARRAY);
    const GLsizei stride = sizeof(Vertex);
    gl.vertexPointer(4, GL_FLOAT, stride, offset(offsetof(Vertex, position)));
    gl.texCoordPointer(2, GL_FLOAT, stride, offset(offsetof(Vertex, texCoord)));
    gl.colorPointer(4, GL_FLOAT, stride, offset(offsetof(Vertex, color)));
    ready = true;
}

void VertexBatch::flush(const GlTarget& gl) {
    if (vertices.empty()) {
        return;
    }
    if (!ready) {
        prepare(gl);
    }
    std::size_t count = vertices.size();
    // What the GL may still be drawing from is written over only a few
    // frames later.
    if (next + count > BUFFER_VERTICES) {
        next = 0;
    }
    gl.bufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(next * sizeof(Vertex)),
                     static_cast<GLsizeiptr>(count * sizeof(Vertex)), vertices.data());
    if (mode == GL_QUADS) {
        // A last quad short of its corners draws nothing, as in GL.
        gl.drawElements(GL_TRIANGLES, static_cast<GLsizei>(count / QUAD_CORNERS * QUAD_INDICES),
                        GL_UNSIGNED_SHORT,
                        offset(next / QUAD_CORNERS * QUAD_INDICES * sizeof(std::uint16_t)));
    } else {
        gl.drawArrays(mode, static_cast<GLint>(next), static_cast<GLsizei>(count));
    }
    next += (count + QUAD_CORNERS - 1) / QUAD_CORNERS * QUAD_CORNERS;
    vertices.clear();
}
