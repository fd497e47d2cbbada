/*
 * Gathers immediate-mode primitives on the CPU and sends them to the GL in as few draws as it can.
 * Vertices pass through the top of the matrix stack as they arrive and wait in one array, tagged
 * with the unit that bindTexture chose. A change of primitive kind, a full array, a lack of free
 * units, the end of a strip or fan, or an outside flush leads to draw, which sets the GL up on
 * first use. Projection and shading are read only at that moment, so the caller must flush before
 * changing either.
 */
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
    // Element (row, column) lies at column * 4 + row. The result is built apart from both inputs,
    // so multiply may assign it over the matrix it passed as a.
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
// Both triangles share the diagonal from corner 0 to corner 2 and keep the quad's winding.
constexpr std::uint16_t QUAD_TRIANGLES[QUAD_INDICES] = {0, 1, 2, 0, 2, 3};

// With a buffer bound, the GL takes these pointer arguments as byte offsets into it.
const GLvoid* offset(std::size_t bytes) {
    return reinterpret_cast<const GLvoid*>(bytes);
}

// The program's attributes, at the places it binds them to.
enum Attribute : GLuint { POSITION, TEX_COORD, COLOR, UNIT };

// The fixed-function GL's transform: the vertices are in eye coordinates
// already.
const char* const VERTEX_SHADER = R"(#version 100
attribute vec4 position;
attribute vec2 texCoord;
attribute vec4 color;
attribute float unit;
uniform mat4 projection;
varying vec2 place;
varying vec4 tint;
varying float pictureUnit;
void main() {
    gl_Position = projection * position;
    place = texCoord;
    tint = color;
    pictureUnit = unit;
}
)";

// The fixed-function GL's texturing (GL_MODULATE, the default, or none)
// and alpha test (alphaFunc counts from GL_NEVER), each vertex's texture
// taken from its unit.
const char* const FRAGMENT_SHADER = R"(#version 100
// A phone's medium precision is too coarse for a coordinate into a
// 1024-texel picture; high precision where the GPU has it.
#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;
#else
precision mediump float;
#endif
uniform sampler2D picture0;
uniform sampler2D picture1;
uniform sampler2D picture2;
uniform sampler2D picture3;
uniform sampler2D picture4;
uniform sampler2D picture5;
uniform sampler2D picture6;
uniform sampler2D picture7;
uniform bool textured;
uniform int alphaFunc;
uniform float alphaRef;
varying vec2 place;
varying vec4 tint;
varying float pictureUnit;
vec4 texel() {
    if (pictureUnit < 0.5) return texture2D(picture0, place);
    if (pictureUnit < 1.5) return texture2D(picture1, place);
    if (pictureUnit < 2.5) return texture2D(picture2, place);
    if (pictureUnit < 3.5) return texture2D(picture3, place);
    if (pictureUnit < 4.5) return texture2D(picture4, place);
    if (pictureUnit < 5.5) return texture2D(picture5, place);
    if (pictureUnit < 6.5) return texture2D(picture6, place);
    return texture2D(picture7, place);
}
bool passes(float alpha) {
    if (alphaFunc == 0) return false;
    if (alphaFunc == 1) return alpha < alphaRef;
    if (alphaFunc == 2) return alpha == alphaRef;
    if (alphaFunc == 3) return alpha <= alphaRef;
    if (alphaFunc == 4) return alpha > alphaRef;
    if (alphaFunc == 5) return alpha != alphaRef;
    if (alphaFunc == 6) return alpha >= alphaRef;
    return true;
}
void main() {
    gl_FragColor = textured ? tint * texel() : tint;
    if (!passes(gl_FragColor.a)) discard;
}
)";

const char* const SAMPLERS[VertexBatch::UNITS] = {"picture0", "picture1", "picture2", "picture3",
                                                  "picture4", "picture5", "picture6", "picture7"};

GLuint compiled(const GlTarget& gl, GLenum kind, const char* text) {
    GLuint shader = gl.createShader(kind);
    gl.shaderSource(shader, 1, &text, nullptr);
    gl.compileShader(shader);
    return shader;
}

} // namespace

// The stack starts with one matrix and pop leaves the last one, so stack.back() is always valid.
VertexBatch::VertexBatch() : stack{IDENTITY} {}

void VertexBatch::loadIdentity() {
    stack.back() = IDENTITY;
}

// The new matrix goes on the right and so acts on a vertex first: after translate(10, 0, 0) and
// scale(2, 2, 2), x = 3 becomes 16.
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
    // An axis of no length gives no direction, and dividing by it would fill the matrix with NaNs;
    // the modelview stays as it was.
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
    // Listed column by column. For 90 degrees about z, c is 0 and s and t are 1, so the first
    // column is (0, 1, 0, 0): the x axis turns onto y.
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
    // The size is checked only between primitives, so one begun at 8188 vertices may run past
    // 8192; vertex() holds the hard limit.
    if (primitive != mode || vertices.size() >= MAX_VERTICES) {
        flush(gl);
    }
    // Set only after the flush, because draw reads mode to draw what was gathered under the old
    // one.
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
        // The w of the input is taken as 1, so the last column, the translation, is added whole.
        v.position[row] = m[row] * x + m[4 + row] * y + m[8 + row] * z + m[12 + row];
    }
    v.texCoord[0] = currentTexCoord[0];
    v.texCoord[1] = currentTexCoord[1];
    for (int i = 0; i < 4; ++i) {
        v.color[i] = color[i];
    }
    // The shader picks the sampler by comparing with half steps, so unit 3 is the one that falls
    // below 3.5.
    v.unit = static_cast<GLfloat>(current);
    // From here until the next draw, bindTexture must not give this unit another texture, or the
    // vertices already gathered would show it.
    pending |= 1u << current;
    vertices.push_back(v);
}

void VertexBatch::texCoord(GLfloat s, GLfloat t) {
    currentTexCoord[0] = s;
    currentTexCoord[1] = t;
}

void VertexBatch::end(const GlTarget& gl) {
    // Another strip or fan appended to this one would be joined to it, so it is drawn at once.
    if (!separate(mode)) {
        flush(gl);
    }
}

void VertexBatch::bindTexture(GLuint texture, const GlTarget& gl) {
    ++clock;
    for (int unit = 0; unit < UNITS; ++unit) {
        // A texture already in a unit costs no GL call; the GL's active unit may now differ from
        // current until flush puts that right.
        if (units[unit].texture == texture) {
            units[unit].used = clock;
            current = unit;
            return;
        }
    }
    // All eight bits set (255) means no unit can be rebound. Drawing clears them, so the search
    // below always finds one.
    if (pending == (1u << UNITS) - 1) {
        draw(gl);
    }
    int free = -1;
    for (int unit = 0; unit < UNITS; ++unit) {
        bool taken = (pending & (1u << unit)) != 0;
        // Among units not pending, the smallest clock value wins: with values 5, 9 and 3 and the
        // third unit pending, the first is taken.
        if (!taken && (free < 0 || units[unit].used < units[free].used)) {
            free = unit;
        }
    }
    if (active != free) {
        gl.activeTexture(GL_TEXTURE0 + static_cast<GLenum>(free));
        active = free;
    }
    gl.bindTexture(GL_TEXTURE_2D, texture);
    units[free] = {texture, clock};
    current = free;
}

void VertexBatch::prepare(const GlTarget& gl) {
    GLuint buffers[2] = {0, 0};
    gl.genBuffers(2, buffers);
    gl.bindBuffer(GL_ARRAY_BUFFER, buffers[0]);
    // Null data only reserves the storage; each draw fills its own part.
    gl.bufferData(GL_ARRAY_BUFFER, BUFFER_VERTICES * sizeof(Vertex), nullptr, GL_DYNAMIC_DRAW);
    std::vector<std::uint16_t> indices;
    indices.reserve(BUFFER_VERTICES / QUAD_CORNERS * QUAD_INDICES);
    for (std::size_t corner = 0; corner < BUFFER_VERTICES; corner += QUAD_CORNERS) {
        for (std::uint16_t i : QUAD_TRIANGLES) {
            // The second quad gives 4, 5, 6, 4, 6, 7. The highest index is 32764 + 3 = 32767,
            // which fits 16 bits.
            indices.push_back(static_cast<std::uint16_t>(corner + i));
        }
    }
    gl.bindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers[1]);
    gl.bufferData(GL_ELEMENT_ARRAY_BUFFER,
                  static_cast<GLsizeiptr>(indices.size() * sizeof(indices[0])), indices.data(),
                  GL_STATIC_DRAW);

    GLuint program = gl.createProgram();
    gl.attachShader(program, compiled(gl, GL_VERTEX_SHADER, VERTEX_SHADER));
    gl.attachShader(program, compiled(gl, GL_FRAGMENT_SHADER, FRAGMENT_SHADER));
    // Attribute places take effect at linking, so they must be bound before linkProgram.
    gl.bindAttribLocation(program, POSITION, "position");
    gl.bindAttribLocation(program, TEX_COORD, "texCoord");
    gl.bindAttribLocation(program, COLOR, "color");
    gl.bindAttribLocation(program, UNIT, "unit");
    gl.linkProgram(program);
    // Uniform calls act on the program in use, so this must come before the samplers are set.
    gl.useProgram(program);
    for (int unit = 0; unit < UNITS; ++unit) {
        // A sampler uniform holds the number of a texture unit, not the name of a texture.
        gl.uniformInt(gl.getUniformLocation(program, SAMPLERS[unit]), unit);
    }
    uniforms.projection = gl.getUniformLocation(program, "projection");
    uniforms.textured = gl.getUniformLocation(program, "textured");
    uniforms.alphaFunc = gl.getUniformLocation(program, "alphaFunc");
    uniforms.alphaRef = gl.getUniformLocation(program, "alphaRef");

    const GLsizei stride = sizeof(Vertex);
    const struct {
        Attribute attribute;
        GLint size;
        std::size_t at;
    } layout[] = {{POSITION, 4, offsetof(Vertex, position)},
                  {TEX_COORD, 2, offsetof(Vertex, texCoord)},
                  {COLOR, 4, offsetof(Vertex, color)},
                  {UNIT, 1, offsetof(Vertex, unit)}};
    for (const auto& a : layout) {
        gl.enableVertexAttribArray(a.attribute);
        // The GL records the vertex buffer bound at this call, so buffers[0] must still be bound
        // to GL_ARRAY_BUFFER.
        gl.vertexAttribPointer(a.attribute, a.size, GL_FLOAT, GL_FALSE, stride, offset(a.at));
    }
    ready = true;
}

// The projection is the GL's, read as it stands when the batch is drawn.
void VertexBatch::setUniforms(const GlTarget& gl) {
    Matrix projection = uniforms.projectionValue;
    gl.getFloats(GL_PROJECTION_MATRIX, projection.data());
    // Uniforms keep their values between draws, so only changes are sent; the first time, set is
    // false and everything goes out.
    if (!uniforms.set || projection != uniforms.projectionValue) {
        gl.uniformMatrix(uniforms.projection, 1, GL_FALSE, projection.data());
        uniforms.projectionValue = projection;
    }
    // This refers to the stored value itself, which may be overwritten only after the comparisons
    // below.
    const Shading& was = uniforms.shadingValue;
    if (!uniforms.set || shading.textured != was.textured) {
        gl.uniformInt(uniforms.textured, shading.textured ? 1 : 0);
    }
    if (!uniforms.set || shading.alphaFunc != was.alphaFunc) {
        // The GL's comparison constants are consecutive, so GL_GREATER becomes 4, the number that
        // the shader's passes() tests for.
        gl.uniformInt(uniforms.alphaFunc, static_cast<GLint>(shading.alphaFunc - GL_NEVER));
    }
    if (!uniforms.set || shading.alphaRef != was.alphaRef) {
        gl.uniformFloat(uniforms.alphaRef, shading.alphaRef);
    }
    uniforms.shadingValue = shading;
    uniforms.set = true;
}

void VertexBatch::flush(const GlTarget& gl) {
    if (!vertices.empty()) {
        draw(gl);
    }
    // Texture calls made outside the batch act on the active unit, so it must be the one holding
    // the texture last bound, even when nothing was drawn.
    if (active != current) {
        gl.activeTexture(GL_TEXTURE0 + static_cast<GLenum>(current));
        active = current;
    }
}

void VertexBatch::draw(const GlTarget& gl) {
    if (!ready) {
        prepare(gl);
    }
    setUniforms(gl);
    std::size_t count = vertices.size();
    // What the GL may still be drawing from is written over only a few
    // frames later.
    if (next + count > BUFFER_VERTICES) {
        // A draw is not split across the buffer's end: at 28672, another 8192 vertices would reach
        // 36864, past 32768, so they go to the start.
        next = 0;
    }
    gl.bufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(next * sizeof(Vertex)),
                     static_cast<GLsizeiptr>(count * sizeof(Vertex)), vertices.data());
    // With next at 8 and 10 vertices, two whole quads give 12 indices, read from index 12 on,
    // which is where vertices 8 to 11 are named. This works only while next is a multiple of four.
    if (mode == GL_QUADS) {
        // A last quad short of its corners draws nothing, as in GL.
        gl.drawElements(GL_TRIANGLES, static_cast<GLsizei>(count / QUAD_CORNERS * QUAD_INDICES),
                        GL_UNSIGNED_SHORT,
                        offset(next / QUAD_CORNERS * QUAD_INDICES * sizeof(std::uint16_t)));
    } else {
        gl.drawArrays(mode, static_cast<GLint>(next), static_cast<GLsizei>(count));
    }
    // Rounded up to a whole quad, so 10 vertices advance next by 12 and the index arithmetic above
    // stays exact.
    next += (count + QUAD_CORNERS - 1) / QUAD_CORNERS * QUAD_CORNERS;
    vertices.clear();
    // With nothing gathered any more, every unit may be given another texture.
    pending = 0;
}
