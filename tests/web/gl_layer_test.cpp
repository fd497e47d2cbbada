/*
 * Checks which GL calls the drawing layer makes, without a window or a real GL. The layer is put
 * over a table of functions that write their name and arguments as a line of text into one shared
 * list, and the tests compare that list, along with the layer's own state, with what they expect.
 * As the list is shared by every layer a test makes, a test clears it just before the step it
 * looks at. The earlier tests cover display lists and saved attributes in a plain layer, the last
 * three the gathering of vertices, buffer space and texture units in a batched one.
 */
#include "platform/web/GlLayer.h"

#include <GL/gl.h>
#include <algorithm>
#include <cstdint>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace {

// What the GL under the layer was told, one call a line.
std::vector<std::string> told;

// The arguments are written from left to right, each after a space, in the stream's default
// format. A float 1 therefore reads "1" and a half "0.5", which is how the expected lines are
// spelt; a call without arguments is its bare name.
template <typename... Numbers> void note(const char* name, Numbers... numbers) {
    std::ostringstream line;
    line << name;
    ((line << ' ' << numbers), ...);
    told.push_back(line.str());
}

// Notes a call of the GL under the layer, and answers it with zero.
struct Noter {
    // Converts to whatever a GL function returns, so that one macro can serve them all: a number
    // becomes 0, a pointer null, and a cast to void just drops it.
    struct Zero {
        template <typename T> operator T() const { return T{}; }
    };
    template <typename... Numbers> Zero operator()(Numbers... numbers) const {
        note(name, numbers...);
        return {};
    }
    const char* name;
};

// Both parameters and arguments come with their own brackets, so the text after Noter{#method} is
// the call itself. The line noted starts with the method name from the table, "translate" for
// instance, and not with the gl function's name.
#define NOTING(Name, Returns, method, parameters, arguments)                                       \
    [] parameters -> Returns { return static_cast<Returns>(Noter{#method} arguments); },
// The entries fill the members of GlTarget by position, so the table's order has to be the order
// of the members.
const GlTarget NOTING_GL = {GL_TARGET_CALLS(NOTING)};
#undef NOTING

// A textured quad as the game's pictures and glyphs draw one, with every
// kind of call a list can hold.
void drawQuad(GlLayer& gl, unsigned texture) {
    gl.bindTexture(GL_TEXTURE_2D, texture);
    // Green is 0.5 here so that a test can tell this colour from GL's initial white, which has the
    // same red and alpha.
    gl.color(1, 0.5f, 0.25f, 1);
    gl.pushMatrix();
    gl.translate(1, 2, 0);
    gl.rotate(30, 0, 0, 1);
    gl.scale(4, 4, 0);
    gl.begin(GL_QUADS);
    gl.texCoord(0, 1);
    gl.vertex(-0.5f, -0.5f, 0);
    gl.texCoord(1, 0);
    gl.vertex(0.5f, 0.5f, 0);
    // There is no fourth corner, so this primitive is no whole quad. Two of them in a row hold 6
    // vertices, enough for one, and the batched test below counts on that.
    gl.vertex2(-0.5f, 0.5f);
    gl.end();
    gl.popMatrix();
}

// What a fresh plain layer tells the GL for the same quad, drawn without a list. It empties told
// and leaves its own lines there, so told has to be cleared again before the next step is looked
// at.
std::vector<std::string> drawnDirectly(unsigned texture) {
    told.clear();
    GlLayer direct(NOTING_GL);
    drawQuad(direct, texture);
    return told;
}

class GlLayerTest : public testing::Test {
  protected:
    // The layer is built before SetUp runs, so this drops whatever its constructor told as well as
    // the lines of the test before.
    void SetUp() override { told.clear(); }
    GlLayer gl{NOTING_GL};
};

} // namespace

TEST_F(GlLayerTest, ListReplaysExactlyTheCallsItRecorded) {
    unsigned list = gl.genLists(1);
    ASSERT_NE(list, 0u);
    gl.newList(list, GL_COMPILE);
    drawQuad(gl, 7);
    gl.endList();
    EXPECT_TRUE(told.empty()) << "a list being compiled runs nothing";
    EXPECT_EQ(gl.state.color[1], 1) << "nor changes the current colour";

    std::vector<std::string> expected = drawnDirectly(7);
    told.clear();
    gl.callList(list);
    EXPECT_EQ(told, expected);
    told.clear();
    gl.callList(list);
    EXPECT_EQ(told, expected) << "a list replays the same every time";
    EXPECT_EQ(gl.state.color[1], 0.5f) << "a replayed colour is the current one";
}

TEST_F(GlLayerTest, CompileAndExecuteRunsAsItRecords) {
    unsigned list = gl.genLists(1);
    gl.newList(list, GL_COMPILE_AND_EXECUTE);
    drawQuad(gl, 3);
    gl.endList();
    std::vector<std::string> expected = drawnDirectly(3);
    EXPECT_EQ(told, expected);
    told.clear();
    gl.callList(list);
    EXPECT_EQ(told, expected);
}

TEST_F(GlLayerTest, NamesAreFreshAndUnknownListsDrawNothing) {
    unsigned first = gl.genLists(128);
    unsigned next = gl.genLists(3);
    // The names of one call are a run: if first is 1, the names 1 to 128 are taken and next is
    // 129.
    EXPECT_EQ(next, first + 128);
    EXPECT_EQ(gl.genLists(0), 0u);
    // This name was handed out but never compiled; the one after it was never handed out.
    gl.callList(first + 5);
    gl.callList(9999);
    EXPECT_TRUE(told.empty()) << "an empty or unknown list draws nothing";
}

TEST_F(GlLayerTest, ANewListReplacesTheOldOneAtItsEnd) {
    unsigned list = gl.genLists(1);
    gl.newList(list, GL_COMPILE);
    gl.translate(1, 0, 0);
    gl.endList();
    gl.newList(list, GL_COMPILE);
    gl.scale(2, 2, 2);
    // A list cannot be begun inside another: this one is ignored.
    gl.newList(list + 1, GL_COMPILE);
    // This ends the recording of list itself, which the ignored newList left open. The scale alone
    // is then its contents: the translate is replaced, not added to.
    gl.endList();
    gl.callList(list);
    EXPECT_EQ(told, std::vector<std::string>{"scale 2 2 2"});
}

TEST_F(GlLayerTest, NestedListsRunTheListCalledWhenTheyRun) {
    unsigned inner = gl.genLists(2);
    unsigned outer = inner + 1;
    gl.newList(outer, GL_COMPILE);
    gl.pushMatrix();
    // inner has no contents yet, so only its name can be recorded here.
    gl.callList(inner);
    gl.popMatrix();
    gl.endList();
    EXPECT_TRUE(told.empty());
    // Made after the list that calls it: the name counts, not the contents then.
    gl.newList(inner, GL_COMPILE);
    gl.translate(5, 6, 0);
    gl.endList();
    gl.callList(outer);
    EXPECT_EQ(told, (std::vector<std::string>{"pushMatrix", "translate 5 6 0", "popMatrix"}));
}

TEST_F(GlLayerTest, AListThatCallsItselfStopsAtGlsNestingLimit) {
    unsigned list = gl.genLists(1);
    gl.newList(list, GL_COMPILE);
    // The move comes before the call, so each level entered leaves one line and the number of
    // lines is the depth reached. With a limit of 3 there would be three. Without a limit the list
    // would never stop calling itself.
    gl.translate(1, 0, 0);
    gl.callList(list);
    gl.endList();
    gl.callList(list);
    EXPECT_EQ(told.size(), static_cast<std::size_t>(DisplayLists::MAX_NESTING));
}

TEST_F(GlLayerTest, CallListsOffsetsEveryNameByTheListBase) {
    unsigned base = gl.genLists(300);
    // 257 does not fit a byte: shorts read as bytes by mistake would give the names 1 and 1 in
    // place of 257 and 1, and the wrong lists would show it. Each list moves by its own offset, so
    // a line tells which list ran.
    for (unsigned i : {0u, 1u, 2u, 65u, 257u}) {
        gl.newList(base + i, GL_COMPILE);
        gl.translate(static_cast<float>(i), 0, 0);
        gl.endList();
    }
    gl.listBase(base);
    const std::uint8_t bytes[] = {65, 0, 2};
    const std::uint16_t shorts[] = {257, 1};
    const std::uint32_t ints[] = {2, 257};
    struct Case {
        unsigned type;
        const void* names;
        int count;
        std::vector<std::string> drawn;
    };
    // The last two cases draw nothing, one for a count of 0 and one because the layer takes no
    // names of type GL_FLOAT.
    const Case cases[] = {
        {GL_UNSIGNED_BYTE, bytes, 3, {"translate 65 0 0", "translate 0 0 0", "translate 2 0 0"}},
        {GL_UNSIGNED_SHORT, shorts, 2, {"translate 257 0 0", "translate 1 0 0"}},
        {GL_UNSIGNED_INT, ints, 2, {"translate 2 0 0", "translate 257 0 0"}},
        {GL_UNSIGNED_BYTE, bytes, 0, {}},
        {GL_FLOAT, ints, 2, {}},
    };
    for (const Case& c : cases) {
        told.clear();
        gl.callLists(c.count, c.type, c.names);
        EXPECT_EQ(told, c.drawn) << "type " << c.type << ", " << c.count << " names";
    }
}

TEST_F(GlLayerTest, AListMayCallListsThroughTheBase) {
    unsigned base = gl.genLists(2);
    gl.newList(base + 1, GL_COMPILE);
    gl.scale(3, 3, 3);
    gl.endList();
    unsigned outer = gl.genLists(1);
    gl.listBase(base);
    gl.newList(outer, GL_COMPILE);
    const std::uint8_t one[] = {1};
    gl.callLists(1, GL_UNSIGNED_BYTE, one);
    gl.endList();
    // The base is 0 again by the time outer runs, yet the list at base + 1 must be drawn: the base
    // that counts is the one in force when callLists was recorded. Added at the run, it would give
    // the name 1 in place of base + 1.
    gl.listBase(0);
    gl.callList(outer);
    EXPECT_EQ(told, std::vector<std::string>{"scale 3 3 3"});
}

// Text printing saves the list base, the enables, the matrix mode and the
// current colour, changes them all, and gives them back.
TEST_F(GlLayerTest, PopAttribGivesBackEveryGroupPushed) {
    struct Case {
        const char* group;
        unsigned mask;
        // The groups the pop must give back. A group left false has to keep the value it was
        // changed to after the push.
        bool colour, enables, mode, base;
    };
    const Case cases[] = {
        {"current", GL_CURRENT_BIT, true, false, false, false},
        {"enable", GL_ENABLE_BIT, false, true, false, false},
        {"transform", GL_TRANSFORM_BIT, false, false, true, false},
        {"list", GL_LIST_BIT, false, false, false, true},
        {"what print saves", GL_LIST_BIT | GL_ENABLE_BIT | GL_TRANSFORM_BIT | GL_CURRENT_BIT, true,
         true, true, true},
        {"none", 0, false, false, false, false},
    };
    for (const Case& c : cases) {
        // Each case has a layer of its own, so no saved or changed state passes from one case to
        // the next.
        GlLayer layer(NOTING_GL);
        layer.color(0.25f, 0.5f, 0.75f, 1);
        layer.enable(GL_TEXTURE_2D);
        layer.enable(GL_DEPTH_TEST);
        layer.enable(GL_ALPHA_TEST);
        layer.matrixMode(GL_PROJECTION);
        layer.listBase(40);
        GlAttributes before = layer.state;

        layer.pushAttrib(c.mask);
        layer.color(1, 0, 0, 0.5f);
        // Lighting was off before and the alpha test stays on, so the pop has nothing to tell the
        // GL about either; the expected lines below leave both out.
        layer.disable(GL_LIGHTING);
        layer.disable(GL_TEXTURE_2D);
        layer.disable(GL_DEPTH_TEST);
        layer.enable(GL_BLEND);
        layer.enable(GL_CULL_FACE);
        layer.matrixMode(GL_MODELVIEW);
        layer.listBase(7);
        GlAttributes changed = layer.state;
        told.clear();
        layer.popAttrib();

        const GlAttributes& wanted = c.colour ? before : changed;
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(layer.state.color[i], wanted.color[i]) << c.group;
        }
        for (int i = 0; i < GlAttributes::CAP_COUNT; ++i) {
            bool on = (c.enables ? before : changed).enabled[i];
            EXPECT_EQ(layer.state.enabled[i], on) << c.group << ", cap " << GlAttributes::CAPS[i];
            // The layer must answer this from its own state. A question passed on to the GL would
            // add a line to told and fail the comparison at the end of the case.
            EXPECT_EQ(layer.isEnabled(GlAttributes::CAPS[i]), on) << c.group;
        }
        EXPECT_EQ(layer.state.matrixMode, (c.mode ? before : changed).matrixMode) << c.group;
        EXPECT_EQ(layer.state.listBase, (c.base ? before : changed).listBase) << c.group;

        // The GL below is told exactly what changes back.
        std::vector<std::string> expected;
        if (c.colour) {
            expected.push_back("color 0.25 0.5 0.75 1");
        }
        if (c.enables) {
            // Only the four capabilities that differ are told, two on again and two off. The lists
            // are compared in order, so this is also the order in which the pop must go through
            // them, after the colour and before the matrix mode.
            expected.insert(expected.end(), {"enable " + std::to_string(GL_TEXTURE_2D),
                                             "enable " + std::to_string(GL_DEPTH_TEST),
                                             "disable " + std::to_string(GL_BLEND),
                                             "disable " + std::to_string(GL_CULL_FACE)});
        }
        if (c.mode) {
            expected.push_back("matrixMode " + std::to_string(GL_PROJECTION));
        }
        // The list base has no line even when it is given back, since the layer keeps it to
        // itself; the check of the state above covers it.
        EXPECT_EQ(told, expected) << c.group;
    }
}

TEST_F(GlLayerTest, AttribStacksNestAndAPopOfAnEmptyStackDoesNothing) {
    gl.color(0.5f, 0.5f, 0.5f, 1);
    gl.pushAttrib(GL_CURRENT_BIT);
    gl.color(0, 1, 0, 1);
    gl.pushAttrib(GL_CURRENT_BIT);
    gl.color(0, 0, 1, 1);
    gl.popAttrib();
    // Green is 1 in the colour of the inner push and 0 in the blue set after it, so this shows
    // that the newest entry came back first. The next pop brings back the grey, told from green by
    // its red of 0.5.
    EXPECT_EQ(gl.state.color[1], 1);
    gl.popAttrib();
    EXPECT_EQ(gl.state.color[0], 0.5f);
    told.clear();
    gl.popAttrib();
    EXPECT_TRUE(told.empty());
    EXPECT_EQ(gl.state.color[0], 0.5f);
}

TEST_F(GlLayerTest, ClientAttribGivesBackThePixelStore) {
    gl.pushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
    gl.pixelStore(GL_UNPACK_ALIGNMENT, 1);
    gl.pixelStore(GL_UNPACK_ROW_LENGTH, 0);
    EXPECT_EQ(told,
              std::vector<std::string>{"pixelStore " + std::to_string(GL_UNPACK_ALIGNMENT) + " 1"})
        << "WebGL has no row length, and 0 is what it does anyway";
    told.clear();
    gl.popClientAttrib();
    // 4 is the alignment GL itself starts with, and so what the push saved.
    EXPECT_EQ(gl.state.unpackAlignment, 4);
    EXPECT_EQ(told,
              std::vector<std::string>{"pixelStore " + std::to_string(GL_UNPACK_ALIGNMENT) + " 4"});
    told.clear();
    gl.popClientAttrib();
    EXPECT_TRUE(told.empty());
}

TEST_F(GlLayerTest, CapabilitiesTheLayerDoesNotKeepStillReachTheGl) {
    gl.enable(GL_DITHER);
    EXPECT_EQ(told, std::vector<std::string>{"enable " + std::to_string(GL_DITHER)});
    // The answer is false although the capability was just enabled, because it is the noting GL's
    // zero and not anything the layer remembers.
    EXPECT_FALSE(gl.isEnabled(GL_DITHER));
    EXPECT_EQ(GlAttributes::index(GL_DITHER), -1);
    EXPECT_EQ(told.back(), "isEnabled " + std::to_string(GL_DITHER))
        << "the layer asks the GL about a capability it does not keep";
}

TEST_F(GlLayerTest, TextureParametersReachTheGlButTheLastMipmapLevel) {
    gl.texParameter(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 3);
    EXPECT_TRUE(told.empty()) << "WebGL 1 has no last mipmap level";
    gl.texParameter(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    EXPECT_EQ(told, std::vector<std::string>{"texParameter " + std::to_string(GL_TEXTURE_2D) + " " +
                                             std::to_string(GL_TEXTURE_MIN_FILTER) + " " +
                                             std::to_string(GL_LINEAR)});
}

TEST_F(GlLayerTest, ABatchedLayerDrawsWhatItGatheredWhenAnythingElseReachesTheGl) {
    GlLayer batched(NOTING_GL, true);
    EXPECT_EQ(told, (std::vector<std::string>{"matrixMode " + std::to_string(GL_MODELVIEW),
                                              "loadIdentity"}))
        << "the GL's own modelview is the identity from then on";
    told.clear();
    drawQuad(batched, 7);
    drawQuad(batched, 7);
    EXPECT_EQ(told, std::vector<std::string>{"bindTexture " + std::to_string(GL_TEXTURE_2D) + " 7"})
        << "the modelview is the layer's, the vertices wait, the texture is bound once";

    // The layer's modelview is the one the game reads back.
    GLfloat m[16];
    batched.translate(3, 4, 0);
    batched.getFloats(GL_MODELVIEW_MATRIX, m);
    // GL matrices are stored by columns, so elements 12 and 13 are the x and y of the move. The
    // quads popped what they pushed, which leaves the identity under this translate, and the
    // noting GL writes nothing into m, so the numbers must come from the layer.
    EXPECT_EQ(m[12], 3);
    EXPECT_EQ(m[13], 4);

    // (Less where the vertices and the matrix read back are in memory, which
    // changes from run to run.)
    auto withoutAddresses = [] {
        for (std::string& line : told) {
            if (line.rfind("bufferSubData ", 0) == 0 || line.rfind("getFloats ", 0) == 0) {
                // The address is the last argument of both calls, so cutting at the last space
                // removes it and keeps the offset and size before it.
                line.erase(line.rfind(' '));
            }
        }
    };
    // Both primitives' six vertices go into the buffer, to its start, and
    // the whole quad among them is drawn as its two triangles.
    const std::string upload = "bufferSubData " + std::to_string(GL_ARRAY_BUFFER) + " ";
    const std::string triangles = "drawElements " + std::to_string(GL_TRIANGLES) + " ";
    const std::string shorts = " " + std::to_string(GL_UNSIGNED_SHORT) + " ";
    const std::size_t vertex = sizeof(VertexBatch::Vertex);
    // An offset into the index buffer, as the GL is told it.
    auto at = [](std::size_t bytes) {
        // The pointer goes through a stream as it does in note, so that both spell it alike, a
        // null one included.
        std::ostringstream pointer;
        pointer << reinterpret_cast<const void*>(bytes);
        return pointer.str();
    };

    told.clear();
    batched.enable(GL_BLEND);
    withoutAddresses();
    // The checks below count back from the end, and an index below zero would wrap round to a huge
    // one.
    ASSERT_GE(told.size(), 3u);
    EXPECT_EQ(told.back(), "enable " + std::to_string(GL_BLEND));
    EXPECT_EQ(told[told.size() - 2], triangles + "6" + shorts + at(0))
        << "both quads' vertices in one draw, before the capability changes";
    EXPECT_EQ(told[told.size() - 3], upload + "0 " + std::to_string(6 * vertex));

    // A projection is the GL's own: the batch is drawn, with the projection
    // as it stands, before it changes. Its vertices follow the last draw's,
    // at the next quad's start.
    batched.begin(GL_QUADS);
    // One vertex makes no whole quad, so its draw has 0 indices though the vertex is still
    // uploaded. The last draw filled vertices 0 to 5; the next quad's start is 8, which is quad 2,
    // and its indices begin at 2 * 6 * 2 = 24 bytes.
    batched.vertex(0, 0, 0);
    batched.end();
    told.clear();
    batched.matrixMode(GL_PROJECTION);
    // With the projection mode on, this move is the GL's and not the layer's. The gathered vertex
    // must be drawn before it, or it would be seen through the new projection.
    batched.translate(1, 2, 3);
    withoutAddresses();
    EXPECT_EQ(told, (std::vector<std::string>{
                        "matrixMode " + std::to_string(GL_PROJECTION),
                        "getFloats " + std::to_string(GL_PROJECTION_MATRIX),
                        upload + std::to_string(8 * vertex) + " " + std::to_string(vertex),
                        triangles + "0" + shorts + at(2 * 6 * sizeof(std::uint16_t)),
                        "translate 1 2 3"}));
    told.clear();
    batched.flush();
    EXPECT_TRUE(told.empty()) << "nothing is left to draw";
}

// Each draw's vertices follow the last draw's in the GL's buffer, at a
// quad's start, and begin again at its start when they would not fit.
TEST_F(GlLayerTest, ABatchedLayerPutsEachDrawAfterTheLastInItsBuffer) {
    GlLayer batched(NOTING_GL, true);
    const std::size_t vertex = sizeof(VertexBatch::Vertex);
    struct Case {
        GLenum mode;
        std::size_t vertices;
        std::size_t at; // where in the buffer, in vertices
        std::string drawn;
    };
    // The most one draw takes; the buffer holds four such.
    const std::size_t most = VertexBatch::MAX_VERTICES;
    // The cases below are worked out for a buffer of exactly four full draws, so another size must
    // stop the build here.
    static_assert(VertexBatch::BUFFER_VERTICES == 4 * VertexBatch::MAX_VERTICES);
    const std::string triangles = "drawElements " + std::to_string(GL_TRIANGLES) + " ";
    const std::string lines = "drawArrays " + std::to_string(GL_LINES) + " ";
    // The line for whole quads: six indices each, two bytes an index. indexed(1, 4) is 6 indices
    // from byte 4 * 6 * 2 = 48.
    auto indexed = [&](std::size_t quads, std::size_t firstQuad) {
        std::ostringstream line;
        line << triangles << quads * 6 << ' ' << GL_UNSIGNED_SHORT << ' '
             << reinterpret_cast<const void*>(firstQuad * 6 * sizeof(std::uint16_t));
        return line.str();
    };
    // The order matters, as each case starts where the one before it ended. The 6 line vertices
    // end at 14, so the next quad starts at 16. After three full draws the end is 20 + 3 * most; a
    // fourth would reach 20 + 4 * most, past the 4 * most the buffer holds, so it starts again at
    // 0. Lines are drawn by their first vertex, without indices.
    const Case cases[] = {
        {GL_QUADS, 8, 0, indexed(2, 0)},
        {GL_LINES, 6, 8, lines + "8 6"},
        {GL_QUADS, 4, 16, indexed(1, 4)},
        {GL_QUADS, most, 20, indexed(most / 4, 5)},
        {GL_QUADS, most, 20 + most, indexed(most / 4, 5 + most / 4)},
        {GL_QUADS, most, 20 + 2 * most, indexed(most / 4, 5 + 2 * most / 4)},
        // The next would run past the buffer's end.
        {GL_QUADS, most, 0, indexed(most / 4, 0)},
        {GL_LINES, 2, most, lines + std::to_string(most) + " 2"},
    };
    for (const Case& c : cases) {
        batched.begin(c.mode);
        for (std::size_t i = 0; i < c.vertices; ++i) {
            batched.vertex(static_cast<float>(i), 0, 0);
        }
        batched.end();
        // Gathering is over by now, so told holds only what the flush does, with the upload and
        // the draw as its last two lines.
        told.clear();
        batched.flush();
        ASSERT_GE(told.size(), 2u) << c.drawn;
        std::string upload = told[told.size() - 2];
        // Takes off the address of the vertices, which no expected line could name.
        upload.erase(upload.rfind(' '));
        EXPECT_EQ(upload, "bufferSubData " + std::to_string(GL_ARRAY_BUFFER) + " " +
                              std::to_string(c.at * vertex) + " " +
                              std::to_string(c.vertices * vertex))
            << c.drawn;
        EXPECT_EQ(told.back(), c.drawn);
    }
}

// A batched layer binds each texture in a unit of its own, beside those the
// gathered quads take theirs from, and draws only when every unit is taken;
// a texture call reaches the texture last bound.
TEST_F(GlLayerTest, ABatchedLayerKeepsTexturesSideBySideInItsUnits) {
    GlLayer batched(NOTING_GL, true);
    // Draws one whole quad, four vertices, on the given texture and leaves it gathered in the
    // batch.
    auto quadOn = [&](unsigned texture) {
        batched.bindTexture(GL_TEXTURE_2D, texture);
        batched.begin(GL_QUADS);
        for (int corner = 0; corner < 4; ++corner) {
            batched.vertex(static_cast<float>(corner), 0, 0);
        }
        batched.end();
    };
    auto unit = [](int u) { return "activeTexture " + std::to_string(GL_TEXTURE0 + u); };
    auto bound = [](unsigned texture) {
        return "bindTexture " + std::to_string(GL_TEXTURE_2D) + " " + std::to_string(texture);
    };

    told.clear();
    std::vector<std::string> expected;
    for (unsigned texture = 1; texture <= VertexBatch::UNITS; ++texture) {
        quadOn(texture);
        // The first texture needs no change of unit, since unit 0 is active from the start.
        // Texture 2 goes to unit 1, texture 3 to unit 2, and so on.
        if (texture > 1) {
            expected.push_back(unit(static_cast<int>(texture) - 1));
        }
        expected.push_back(bound(texture));
    }
    EXPECT_EQ(told, expected) << "a unit a texture, and nothing drawn";

    told.clear();
    // This quad joins the batch too, so UNITS + 1 quads are waiting when the next new texture
    // comes.
    quadOn(3);
    EXPECT_TRUE(told.empty()) << "a texture a unit holds is bound already";

    // Every unit is taken: the quads so far are drawn, and the new texture
    // goes to the unit bound longest ago, the first one's.
    told.clear();
    quadOn(VertexBatch::UNITS + 1);
    ASSERT_GE(told.size(), 3u);
    // Only the start of the line is compared, which leaves the index type and offset out. The new
    // texture's own quad is not in the count: it is gathered after the draw.
    EXPECT_EQ(told[told.size() - 3].rfind("drawElements " + std::to_string(GL_TRIANGLES) + " " +
                                              std::to_string((VertexBatch::UNITS + 1) * 6) + " ",
                                          0),
              0u)
        << told[told.size() - 3];
    EXPECT_EQ(told[told.size() - 2], unit(0));
    EXPECT_EQ(told.back(), bound(VertexBatch::UNITS + 1));

    // The fifth texture, still in its unit, is bound again; a texture call
    // after it reaches it there.
    quadOn(5);
    told.clear();
    batched.texParameter(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    ASSERT_GE(told.size(), 2u);
    EXPECT_EQ(told[told.size() - 2], unit(4));
    EXPECT_EQ(told.back(), "texParameter " + std::to_string(GL_TEXTURE_2D) + " " +
                               std::to_string(GL_TEXTURE_MIN_FILTER) + " " +
                               std::to_string(GL_LINEAR));
}
