// The web layer's batched drawing against its plain one, both over the
// desktop's own GL in a real window: a frame made as the game makes a play
// frame must come out the same pixels either way, to the rounding of the
// colours across a primitive.

// The batch draws from buffers with a program of its own, whose calls GL's
// header declares only when asked to.
#define GL_GLEXT_PROTOTYPES
#include "platform/web/GlLayer.h"
#include "tests/GlWindow.h"

#include <GL/glu.h>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <gtest/gtest.h>
#include <vector>

namespace {

int draws = 0;

#define REAL_GL(Name, Returns, method, parameters, arguments) gl##Name,
// The GL itself, counting the draws made of it.
GlTarget countingGl() {
    GlTarget gl = {GL_TARGET_CALLS(REAL_GL)};
    gl.end = [] {
        ++draws;
        glEnd();
    };
    gl.drawArrays = [](GLenum mode, GLint first, GLsizei count) {
        ++draws;
        glDrawArrays(mode, first, count);
    };
    gl.drawElements = [](GLenum mode, GLsizei count, GLenum type, const GLvoid* indices) {
        ++draws;
        glDrawElements(mode, count, type, indices);
    };
    return gl;
}
#undef REAL_GL

constexpr int SPRITES = 204;
constexpr int SPRITES_A_RUN = 34;
constexpr int TEXTURE_SIDE = 16;
// A channel may differ by this much, and one in this many channels may.
constexpr int ROUNDING = 1;
constexpr std::size_t ROUNDED_PART = 10000;

// A picture with see-through corners, as the sprites have, tinted.
GLuint makeTexture(GlLayer& gl, std::uint8_t red, std::uint8_t green) {
    std::vector<std::uint8_t> pixels;
    for (int y = 0; y < TEXTURE_SIDE; ++y) {
        for (int x = 0; x < TEXTURE_SIDE; ++x) {
            int dx = 2 * x - TEXTURE_SIDE + 1;
            int dy = 2 * y - TEXTURE_SIDE + 1;
            bool inside = dx * dx + dy * dy < TEXTURE_SIDE * TEXTURE_SIDE;
            pixels.insert(pixels.end(), {red, green, static_cast<std::uint8_t>(x * 16),
                                         static_cast<std::uint8_t>(inside ? 255 : 0)});
        }
    }
    GLuint texture = 0;
    glGenTextures(1, &texture);
    gl.bindTexture(GL_TEXTURE_2D, texture);
    gl.texParameter(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl.texParameter(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl.flush();
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, TEXTURE_SIDE, TEXTURE_SIDE, 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, pixels.data());
    return texture;
}

// A unit quad on a texture, as the game's sprites and pictures are made.
GLuint makeQuad(GlLayer& gl, GLuint texture) {
    GLuint list = gl.genLists(1);
    gl.newList(list, GL_COMPILE);
    gl.bindTexture(GL_TEXTURE_2D, texture);
    gl.begin(GL_QUADS);
    const float corners[4][2] = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
    for (const auto& c : corners) {
        gl.texCoord(c[0] + 0.5f, 0.5f - c[1]);
        gl.vertex(c[0], c[1], 0);
    }
    gl.end();
    gl.endList();
    return list;
}

// Glyph-like lists that move along as they draw, called through the base.
GLuint makeGlyphs(GlLayer& gl, GLuint texture) {
    GLuint base = gl.genLists(2);
    for (GLuint i = 0; i < 2; ++i) {
        gl.newList(base + i, GL_COMPILE);
        gl.bindTexture(GL_TEXTURE_2D, texture);
        gl.pushMatrix();
        gl.translate(0, static_cast<float>(i), 0);
        gl.begin(GL_QUADS);
        gl.texCoord(0, 0);
        gl.vertex2(0, 3);
        gl.texCoord(0, 1);
        gl.vertex2(0, 0);
        gl.texCoord(1, 1);
        gl.vertex2(2, 0);
        gl.texCoord(1, 0);
        gl.vertex2(2, 3);
        gl.end();
        gl.popMatrix();
        gl.translate(2.5f, 0, 0);
        gl.endList();
    }
    return base;
}

// The pictures a frame's sprites are drawn with, and how many sprites in a
// row take the same one.
struct Pictures {
    int count;
    int run;
};

// What the game's play frame does, in the same kinds of calls: the ground
// on the first picture, the sprites on each picture in turn, the text on
// the second.
std::vector<unsigned char> drawFrame(GlLayer& gl, Pictures pictures) {
    std::vector<GLuint> quads;
    GLuint second = 0;
    for (int i = 0; i < pictures.count; ++i) {
        GLuint texture = i % 2 == 0 ? makeTexture(gl, 250, static_cast<std::uint8_t>(40 + 2 * i))
                                    : makeTexture(gl, 30, static_cast<std::uint8_t>(222 - 2 * i));
        second = i == 1 ? texture : second;
        quads.push_back(makeQuad(gl, texture));
    }
    GLuint glyphs = makeGlyphs(gl, second);

    gl.flush();
    glClearColor(1, 1, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    gl.matrixMode(GL_PROJECTION);
    gl.loadIdentity();
    gluPerspective(45, 4.0 / 3, 0.001, 200);
    gl.matrixMode(GL_MODELVIEW);
    gl.loadIdentity();
    gl.translate(-50, -37.5f, -90);
    gl.enable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    gl.enable(GL_TEXTURE_2D);
    gl.enable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    gl.enable(GL_ALPHA_TEST);
    glAlphaFunc(GL_GREATER, 0);

    // The ground, then the sprites over it and over each other.
    gl.color(1, 1, 1, 1);
    gl.pushMatrix();
    gl.translate(50, 37.5f, 0);
    gl.scale(100, 75, 1);
    gl.callList(quads[0]);
    gl.popMatrix();
    for (int i = 0; i < SPRITES; ++i) {
        if (i % 3 == 0) {
            gl.color(1, 0, 0, 1);
        } else {
            gl.color(0, 0, 0, 1);
        }
        gl.pushMatrix();
        gl.translate(static_cast<float>(i % 17) * 6 + 2, static_cast<float>(i / 17) * 6 + 3, 0);
        gl.rotate(static_cast<float>(i * 37 % 360), 0, 0, 1);
        gl.scale(9, 9, 1);
        gl.callList(quads[static_cast<std::size_t>((i / pictures.run) % pictures.count)]);
        gl.popMatrix();
        gl.color(1, 1, 1, 1);
    }

    // Text, as the font prints it: from a saved modelview, through the base.
    gl.pushAttrib(GL_LIST_BIT | GL_ENABLE_BIT | GL_TRANSFORM_BIT | GL_CURRENT_BIT);
    gl.disable(GL_DEPTH_TEST);
    gl.listBase(glyphs);
    GLfloat modelview[16];
    gl.getFloats(GL_MODELVIEW_MATRIX, modelview);
    for (int line = 0; line < 2; ++line) {
        gl.pushMatrix();
        gl.loadIdentity();
        gl.translate(5, static_cast<float>(-4 * line), 0);
        gl.multMatrix(modelview);
        const std::uint8_t text[] = {0, 1, 1, 0, 1};
        gl.callLists(5, GL_UNSIGNED_BYTE, text);
        gl.popMatrix();
    }
    gl.popAttrib();
    gl.flush();
    glFinish();
    std::vector<unsigned char> pixels = readWindow();
    gl.disable(GL_TEXTURE_2D);
    gl.disable(GL_BLEND);
    gl.disable(GL_ALPHA_TEST);
    return pixels;
}

struct Drawn {
    std::vector<unsigned char> pixels;
    int draws;
};

// The window is every frame's: what a batch keeps bound is given back, so
// that a plain frame after it draws with GL's own fixed functions.
void unbindBatch() {
    glUseProgram(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    for (GLuint attribute = 0; attribute < 4; ++attribute) {
        glDisableVertexAttribArray(attribute);
    }
    for (int unit = VertexBatch::UNITS - 1; unit >= 0; --unit) {
        glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
        glBindTexture(GL_TEXTURE_2D, 0);
    }
}

Drawn drawn(bool batched, Pictures pictures) {
    openTestWindow();
    GlLayer gl(countingGl(), batched);
    draws = 0;
    std::vector<unsigned char> pixels = drawFrame(gl, pictures);
    if (batched) {
        unbindBatch();
    }
    return {pixels, draws};
}

int countOf(const std::vector<unsigned char>& pixels, bool (*kind)(const unsigned char*)) {
    int count = 0;
    for (std::size_t i = 0; i < pixels.size(); i += 4) {
        count += kind(&pixels[i]) ? 1 : 0;
    }
    return count;
}

} // namespace

TEST(GlBatch, ABatchedFrameIsTheSamePixelsInAFewDraws) {
    struct Case {
        const char* name;
        Pictures pictures;
        int batchedDraws;
    };
    const Case cases[] = {
        // Two pictures side by side in their units: the ground and every
        // sprite in one draw, the text, after the depth test goes off, in
        // another.
        {"two pictures in runs", {2, SPRITES_A_RUN}, 2},
        // More pictures than units, a new one every sprite: the first draw
        // takes the ground and a sprite a unit, each other draw a sprite a
        // unit, and the text one more.
        {"a new picture every sprite",
         {VertexBatch::UNITS + 3, 1},
         2 + (SPRITES - 1) / VertexBatch::UNITS},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Drawn plain = drawn(false, c.pictures);
        Drawn batched = drawn(true, c.pictures);
        ASSERT_EQ(plain.pixels.size(), batched.pixels.size());
        // The GL moves a plain vertex through its modelview where the batch
        // has moved it already: the same primitives land on the same pixels,
        // but the colours interpolated across them may round the other way,
        // by one step.
        std::size_t differing = 0;
        std::size_t firstDifference = 0;
        int most = 0;
        for (std::size_t i = 0; i < plain.pixels.size(); ++i) {
            int difference = std::abs(plain.pixels[i] - batched.pixels[i]);
            if (difference != 0) {
                firstDifference = differing == 0 ? i : firstDifference;
                ++differing;
                most = std::max(most, difference);
            }
        }
        EXPECT_LE(most, ROUNDING) << "the first channel that differs is at pixel "
                                  << firstDifference / 4 << " (x " << firstDifference / 4 % 1024
                                  << ", y " << firstDifference / 4 / 1024 << ")";
        EXPECT_LT(differing * ROUNDED_PART, plain.pixels.size())
            << differing << " channels differ, the first at pixel " << firstDifference / 4;

        // The frame is not a blank: red sprites, black ones, and the ground.
        auto red = [](const unsigned char* p) { return p[0] > 150 && p[1] < 40; };
        auto black = [](const unsigned char* p) { return p[0] < 40 && p[1] < 40 && p[2] < 40; };
        auto ground = [](const unsigned char* p) { return p[0] > 200 && p[1] > 30 && p[1] < 60; };
        EXPECT_GT(countOf(plain.pixels, red), 1000) << "red sprites";
        EXPECT_GT(countOf(plain.pixels, black), 1000) << "black sprites";
        EXPECT_GT(countOf(plain.pixels, ground), 1000) << "the ground";

        // One primitive a draw against a few draws.
        EXPECT_EQ(plain.draws, 1 + SPRITES + 2 * 5);
        EXPECT_EQ(batched.draws, c.batchedDraws);
    }
}
