/*
 * Checks TextFont against outside references: FreeType's own bitmaps, hand-made pixel patterns,
 * and the polygons, textures and state that OpenGL hands back. The drawing tests take the shared
 * font from a helper that opens the window before building it, place the text with the modelview
 * matrix, then capture what a list or a print call draws and compare vertices. Tests of unusual or
 * failing font files build a TextFont of their own. GL state lasts from one call to the next, so
 * the order of matrix setup, capture and readback matters throughout.
 */
#include "render/TextFont.h"

#include "tests/Feedback.h"
#include "tests/GlWindow.h"

#include FT_GLYPH_H

#include <GL/gl.h>
#include <cerrno>
#include <cmath>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

namespace {

const char* FONT_FILE = DATA_DIR "/fonts/PERPB.TTF";
constexpr unsigned FONT_SIZE = 96;

// Builds the shared instance at most once: null textures mark it as not yet initialised, and later
// callers reuse its lists and textures. The window comes first because textures and lists can only
// be made with a GL context current.
TextFont* builtFont() {
    openTestWindow();
    TextFont* font = TextFont::instance();
    if (font->textures == nullptr) {
        font->init(FONT_FILE, FONT_SIZE);
    }
    return font;
}

// What FreeType itself makes of one code, to hold the lists against.
struct GlyphBitmap {
    // The pitch is the distance in bytes between rows and may exceed the width. Left and top place
    // the bitmap relative to the pen, with top counted upwards from the baseline. The advance is
    // in whole pixels.
    int width, rows, left, top, pitch, advance;
    std::vector<unsigned char> bytes;
};

// Opens a library and face of its own on each call, so the reference owes nothing to the state of
// the TextFont under test.
GlyphBitmap rasterise(unsigned char code) {
    FT_Library library;
    FT_Init_FreeType(&library);
    FT_Face face;
    EXPECT_EQ(FT_New_Face(library, FONT_FILE, 0, &face), 0);
    // Sizes are in 64ths of a point, at 96 dots per inch: 96 points * 96 / 72 gives 128 pixels to
    // the em.
    FT_Set_Char_Size(face, FONT_SIZE * 64, FONT_SIZE * 64, 96, 96);
    FT_Load_Glyph(face, FT_Get_Char_Index(face, code), FT_LOAD_RENDER);
    const FT_Bitmap& b = face->glyph->bitmap;
    GlyphBitmap glyph{static_cast<int>(b.width),
                      static_cast<int>(b.rows),
                      face->glyph->bitmap_left,
                      face->glyph->bitmap_top,
                      b.pitch,
                      static_cast<int>(face->glyph->advance.x >> 6),
                      {}};
    // The buffer belongs to the face's glyph slot, so it must be copied before FT_Done_Face. Whole
    // rows are taken, padding included, which is why readers must step by pitch and not by width.
    glyph.bytes.assign(b.buffer, b.buffer + b.rows * b.pitch);
    FT_Done_Face(face);
    FT_Done_FreeType(library);
    return glyph;
}

// Level 0 of a glyph's texture, RGBA.
struct GlyphTexture {
    GLint width = 0;
    GLint height = 0;
    // Luminance and alpha, the two channels the glyph textures hold.
    std::vector<unsigned char> texels;
};

// Leaves the texture it reads bound when it returns.
GlyphTexture readGlyphTexture(unsigned name) {
    GlyphTexture texture;
    glBindTexture(GL_TEXTURE_2D, name);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &texture.width);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &texture.height);
    texture.texels.resize(2 * texture.width * texture.height);
    // The default alignment of 4 would pad short rows: a texture one texel wide has 2 bytes a row,
    // and GL would step 4, running past the end of a vector sized without padding.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_LUMINANCE_ALPHA, GL_UNSIGNED_BYTE, texture.texels.data());
    return texture;
}

// A projection that makes eye coordinates window pixels, so that feedback
// positions read directly in eye space.
void eyeSpaceIsWindowSpace() {
    // Ends in modelview mode with an identity matrix, so a glTranslatef straight after it sets the
    // pen position in pixels.
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, 1024, 0, 768, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

// The text goes in as an argument, not as the format, so percent signs in it are left alone.
std::vector<FeedbackPolygon> printed(const TextFont* font, const char* text) {
    return capturePolygons([&] { print(font, "%s", text); });
}

// Expects the same polygons in the same order, with the wanted ones moved by dy in y. Texture
// coordinates must not move.
void expectSamePolygons(const std::vector<FeedbackPolygon>& got,
                        const std::vector<FeedbackPolygon>& want, float dy, const char* what) {
    // The sizes are checked first because the loops index both vectors together. A failed ASSERT
    // leaves only this helper; the calling test carries on.
    ASSERT_EQ(got.size(), want.size()) << what;
    for (std::size_t p = 0; p < got.size(); ++p) {
        ASSERT_EQ(got[p].size(), want[p].size()) << what;
        for (std::size_t v = 0; v < got[p].size(); ++v) {
            EXPECT_NEAR(got[p][v].x, want[p][v].x, 1e-3) << what;
            EXPECT_NEAR(got[p][v].y, want[p][v].y + dy, 1e-3) << what;
            EXPECT_NEAR(got[p][v].s, want[p][v].s, 1e-6) << what;
            EXPECT_NEAR(got[p][v].t, want[p][v].t, 1e-6) << what;
        }
    }
}

} // namespace

TEST(TextFont, EachGlyphIsItsBitmapPaddedToPowersOfTwoWithThePenMovedOn) {
    TextFont* font = builtFont();
    EXPECT_EQ(font->height, 96.0f);
    // Zero is what glGenLists returns when it fails, so it can never be a usable base.
    ASSERT_NE(font->listBase, 0u);
    eyeSpaceIsWindowSpace();
    // Starting well inside the window keeps descenders and negative left offsets from being
    // clipped, which would change the captured polygons.
    glTranslatef(300, 300, 0);
    // A capital, a descender, a dot, the empty space, and code 1, which the
    // font does not map and so draws with its missing-glyph image.
    const unsigned char codes[] = {'A', 'g', '.', ' ', 1};
    for (unsigned char code : codes) {
        GlyphBitmap glyph = rasterise(code);
        if (code == 1) {
            // Glyph 0 is what an unmapped code gets.
            ASSERT_GT(glyph.width, 0) << "the font's missing-glyph image is empty";
        }
        // Doubles each side from 1 until the bitmap fits: 70 pixels give 128, 64 stay 64, and the
        // space, with no pixels, gets a 1 by 1 texture.
        int sides[2] = {1, 1};
        while (sides[0] < glyph.width) {
            sides[0] *= 2;
        }
        while (sides[1] < glyph.rows) {
            sides[1] *= 2;
        }
        GlyphTexture texture = readGlyphTexture(font->textures[code]);
        GLint width = texture.width;
        GLint height = texture.height;
        const std::vector<unsigned char>& texels = texture.texels;
        EXPECT_EQ(width, sides[0]) << "code " << int(code);
        EXPECT_EQ(height, sides[1]) << "code " << int(code);

        // Coverage in luminance and alpha, zero in the padding.
        int wrong = 0;
        for (int i = 0; i < height; ++i) {
            for (int j = 0; j < width; ++j) {
                // The bitmap is indexed by its pitch and the texture by its own width. Texels
                // right of or below the bitmap are padding and must be 0.
                int v = i < glyph.rows && j < glyph.width ? glyph.bytes[i * glyph.pitch + j] : 0;
                for (int k = 0; k < 2; ++k) {
                    wrong += texels[2 * (i * width + j) + k] != v;
                }
            }
        }
        EXPECT_EQ(wrong, 0) << "code " << int(code);

        // The list moves the modelview matrix as it draws. The matrix has to be read before the
        // pop, which puts the pen back for the next code.
        glPushMatrix();
        std::vector<FeedbackPolygon> polygons =
            capturePolygons([&] { glCallList(font->listBase + code); });
        GLfloat pen[16];
        glGetFloatv(GL_MODELVIEW_MATRIX, pen);
        glPopMatrix();
        // Elements 12 and 13 of a column-major matrix are its x and y translation, which is the
        // pen position.
        EXPECT_FLOAT_EQ(pen[12], 300 + glyph.advance) << "code " << int(code);
        EXPECT_FLOAT_EQ(pen[13], 300) << "code " << int(code);
        // A space has no quad to measure, but its texture and its advance have already been
        // checked above.
        if (glyph.width == 0) {
            continue;
        }
        ASSERT_FALSE(drewNothing(polygons)) << "code " << int(code);
        Extent e = extentOf(polygons);
        EXPECT_FLOAT_EQ(e.minX, 300 + glyph.left) << "code " << int(code);
        EXPECT_FLOAT_EQ(e.maxX, 300 + glyph.left + glyph.width) << "code " << int(code);
        // With top 60 and 80 rows, for instance, the quad runs from y 280 to 360, so 20 pixels
        // hang below the baseline at 300.
        EXPECT_FLOAT_EQ(e.minY, 300 + glyph.top - glyph.rows) << "code " << int(code);
        EXPECT_FLOAT_EQ(e.maxY, 300 + glyph.top) << "code " << int(code);
        // The quad samples only the used part of the texture: 70 pixels in a side of 128 end at
        // 0.546875, which keeps the padding out of the picture.
        float sMax = float(glyph.width) / sides[0];
        float tMax = float(glyph.rows) / sides[1];
        // The bitmap's top row, at t = 0, is at the top of the quad.
        for (const FeedbackPolygon& polygon : polygons) {
            for (const FeedbackVertex& v : polygon) {
                EXPECT_FLOAT_EQ(v.s, v.x == e.minX ? 0 : sMax) << "code " << int(code);
                EXPECT_FLOAT_EQ(v.t, v.y == e.maxY ? 0 : tMax) << "code " << int(code);
            }
        }
    }
}

TEST(TextFont, LinesAreSplitAtLineFeedsAndSetOffInEyeSpace) {
    TextFont* font = builtFont();
    eyeSpaceIsWindowSpace();
    // Text at half size: the line offset must not shrink with it.
    glTranslatef(100, 600, 0);
    glScalef(0.5f, 0.5f, 1);
    // About 152.38 pixels. From y 600 the second line sits near 447.6 and a third near 295.2,
    // although the glyphs themselves are drawn at half size.
    float lineHeight = 96 * 1.5873016f;

    std::vector<FeedbackPolygon> first = printed(font, "Ag");
    std::vector<FeedbackPolygon> second = printed(font, "H");
    ASSERT_FALSE(drewNothing(first));
    std::vector<FeedbackPolygon> both = printed(font, "Ag\nH");
    ASSERT_EQ(both.size(), first.size() + second.size());
    // Polygons come out in text order, so the first line's count marks where the second begins.
    // Matching x positions also show that the pen returns to the start of the line.
    expectSamePolygons({both.begin(), both.begin() + first.size()}, first, 0, "first line");
    expectSamePolygons({both.begin() + first.size(), both.end()}, second, -lineHeight,
                       "second line");

    // Lists of someone else's right behind the font's, which a byte without
    // a glyph would reach.
    GLuint behind = glGenLists(128);
    // The check below means something only if these lists are adjacent: byte 0x80 would then reach
    // the first of them and 0xFF the last.
    ASSERT_EQ(behind, font->listBase + 128);
    // Each list draws a triangle, so a stray call would add a polygon and break the size
    // comparison.
    for (GLuint list = behind; list < behind + 128; ++list) {
        glNewList(list, GL_COMPILE);
        glBegin(GL_TRIANGLES);
        glVertex2f(0, 0);
        glVertex2f(50, 0);
        glVertex2f(0, 50);
        glEnd();
        glEndList();
    }

    struct Case {
        const char* text;
        const char* drawnLike;
        float dy;
    };
    const Case cases[] = {
        // An empty text, and the empty last line after a final line feed.
        {"", "", 0},
        {"Ag\n", "Ag", 0},
        {"\nH", "H", -lineHeight},
        {"\n\nH", "H", -2 * lineHeight},
        // Bytes without glyphs neither draw nor move the pen.
        {"\xE9"
         "A\x80g\xFF",
         "Ag", 0},
    };
    for (const Case& c : cases) {
        expectSamePolygons(printed(font, c.text), printed(font, c.drawnLike), c.dy, c.drawnLike);
    }
    EXPECT_TRUE(drewNothing(capturePolygons([&] { print(font, nullptr); })));
}

TEST(TextFont, TextIsFormattedOnceSoAPercentSignShows) {
    TextFont* font = builtFont();
    eyeSpaceIsWindowSpace();
    glTranslatef(100, 300, 0);
    // The argument holds a percent sign of its own. A second round of formatting would take its %d
    // as a conversion instead of showing it.
    std::vector<FeedbackPolygon> formatted =
        capturePolygons([&] { print(font, "%s: %i", "100%d", 7); });
    std::vector<FeedbackPolygon> literal = capturePolygons([&] { print(font, "100%%d: 7"); });
    expectSamePolygons(formatted, literal, 0, "100%d: 7");
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    // The last glyph drawn is the 7, and its texture stays bound after print returns.
    EXPECT_EQ(bound, static_cast<GLint>(font->textures[static_cast<unsigned char>('7')]));
    // Longer texts are cut at 255 characters.
    std::string longText(300, 'A');
    std::vector<FeedbackPolygon> cut = printed(font, longText.c_str());
    std::vector<FeedbackPolygon> exact = printed(font, std::string(255, 'A').c_str());
    EXPECT_EQ(cut.size(), exact.size());
}

TEST(TextFont, PrintGivesBackTheCallersStateButTheBlendFunctionAndTexture) {
    TextFont* font = builtFont();
    glMatrixMode(GL_PROJECTION);
    GLfloat projection[16];
    glGetFloatv(GL_PROJECTION_MATRIX, projection);
    glMatrixMode(GL_MODELVIEW);
    glTranslatef(-5, 5, 0);
    // A z scale of 0 makes the matrix singular, so print can give it back only from a saved copy,
    // not by undoing its own steps.
    glScalef(0.04f, 0.04f, 0);
    GLfloat modelview[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, modelview);
    // Left in the projection mode, with everything print changes set the other way.
    glMatrixMode(GL_PROJECTION);
    glEnable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ZERO);
    glListBase(1234);
    glColor4f(0.25f, 0.5f, 0.75f, 1);

    const char* texts[] = {"Buggies Remaining: %i", "", nullptr};
    for (const char* text : texts) {
        print(font, text, 37);
        GLint value = 0;
        glGetIntegerv(GL_MATRIX_MODE, &value);
        EXPECT_EQ(value, GL_PROJECTION);
        GLfloat now[16];
        glGetFloatv(GL_PROJECTION_MATRIX, now);
        for (int i = 0; i < 16; ++i) {
            // Exact equality is fair here, since a restored matrix is a copy and not a
            // recalculation.
            EXPECT_EQ(now[i], projection[i]);
        }
        glGetFloatv(GL_MODELVIEW_MATRIX, now);
        for (int i = 0; i < 16; ++i) {
            EXPECT_EQ(now[i], modelview[i]);
        }
        EXPECT_TRUE(glIsEnabled(GL_LIGHTING)) << "text " << text;
        EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D)) << "text " << text;
        EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST)) << "text " << text;
        EXPECT_FALSE(glIsEnabled(GL_BLEND)) << "text " << text;
        glGetIntegerv(GL_LIST_BASE, &value);
        EXPECT_EQ(value, 1234);
        GLfloat colour[4];
        glGetFloatv(GL_CURRENT_COLOR, colour);
        EXPECT_EQ(colour[0], 0.25f);
        EXPECT_EQ(colour[2], 0.75f);
        // The blend function is the exception: the GL_ONE and GL_ZERO set above do not come back.
        glGetIntegerv(GL_BLEND_SRC, &value);
        EXPECT_EQ(value, GL_SRC_ALPHA);
        glGetIntegerv(GL_BLEND_DST, &value);
        EXPECT_EQ(value, GL_ONE_MINUS_SRC_ALPHA);
    }
}

TEST(TextFont, AFontFileThatCannotBeOpenedGivesTheExactMessage) {
    openTestWindow();
    const std::string files[] = {
        std::string(FIXTURES_DIR) + "/png/no_such_font.ttf",
        std::string(FIXTURES_DIR) + "/png/empty.png",
        std::string(FIXTURES_DIR) + "/png/text.png",
    };
    for (const std::string& file : files) {
        TextFont font;
        try {
            font.init(file.c_str(), FONT_SIZE);
            // Reached only if init returns normally. An exception of another type is not caught
            // here and fails the test by itself.
            ADD_FAILURE() << file << " was taken for a font";
        } catch (const std::runtime_error& error) {
            EXPECT_STREQ(error.what(),
                         "FT_New_Face failed (there is probably a problem with your font file)");
        }
    }
}

TEST(TextFont, AGoodFontWithNoDescriptorLeftSaysSoInsteadOfBlamingTheFile) {
    // Every descriptor the process may have, taken, under a low limit.
    rlimit kept;
    ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &kept), 0);
    rlimit low = kept;
    // Only the soft limit is lowered, so the process can raise it again without special rights.
    low.rlim_cur = 64;
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &low), 0);
    std::vector<int> taken;
    int fd;
    while ((fd = open("/dev/null", O_RDONLY | O_CLOEXEC)) >= 0) {
        taken.push_back(fd);
    }
    // Saved at once, because later calls may overwrite errno.
    int openError = errno;
    std::string said = "nothing";
    try {
        TextFont font;
        font.init(FONT_FILE, FONT_SIZE);
    } catch (const std::runtime_error& error) {
        said = error.what();
    }
    // Descriptors and limit are given back before the assertions on the outcome, since one that
    // fails would leave the test and starve those that follow.
    for (int descriptor : taken) {
        close(descriptor);
    }
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &kept), 0);
    // Confirms that the loop ended for want of descriptors and not for some other failure to open.
    ASSERT_EQ(openError, EMFILE);
    EXPECT_EQ(said, "zavrelle: the font cannot be opened: too many files are open");
}

TEST(TextFont, EveryDepthAndRowOrderOfBitmapGivesCoverageTopRowFirst) {
    FT_Library library;
    ASSERT_EQ(FT_Init_FreeType(&library), 0);
    // Three rows of five pixels; row r, column c has level (r + c) % levels.
    struct Case {
        const char* name;
        unsigned char mode;
        int levels;
        int bitsPerPixel;
        int pitch;
    };
    const Case cases[] = {
        {"one bit", FT_PIXEL_MODE_MONO, 2, 1, 4},
        {"two bits", FT_PIXEL_MODE_GRAY2, 4, 2, 2},
        {"four bits", FT_PIXEL_MODE_GRAY4, 16, 4, 3},
        {"a byte, padded rows", FT_PIXEL_MODE_GRAY, 256, 8, 8},
        {"a byte, bottom row first", FT_PIXEL_MODE_GRAY, 256, 8, -5},
    };
    constexpr int WIDTH = 5;
    constexpr int ROWS = 3;
    for (const Case& c : cases) {
        // With four levels, row 1 and column 2 give (7 + 6) % 4 = 1, which must come out as 1 *
        // 255 / 3 = 85.
        auto level = [&](int r, int col) { return (r * 7 + col * 3) % c.levels; };
        // A negative pitch only reverses the row order; its size is still the number of bytes in a
        // row.
        int stride = c.pitch < 0 ? -c.pitch : c.pitch;
        std::vector<unsigned char> memory(stride * ROWS, 0);
        for (int r = 0; r < ROWS; ++r) {
            // Bottom-up rows keep the top row last in memory.
            int at = c.pitch < 0 ? ROWS - 1 - r : r;
            for (int col = 0; col < WIDTH; ++col) {
                int bit = col * c.bitsPerPixel;
                // Pixels are packed from the high bit down. At two bits each, column 3 lands in
                // byte 0 with shift 0, and column 4 starts byte 1 with shift 6.
                int shift = 8 - c.bitsPerPixel - bit % 8;
                memory[at * stride + bit / 8] |= static_cast<unsigned char>(level(r, col) << shift);
            }
        }
        FT_Bitmap bitmap{};
        bitmap.width = WIDTH;
        bitmap.rows = ROWS;
        bitmap.pitch = c.pitch;
        bitmap.buffer = memory.data();
        bitmap.pixel_mode = c.mode;
        bitmap.num_grays = static_cast<unsigned short>(c.levels);
        std::vector<unsigned char> coverage = glyphCoverage(library, bitmap);
        // The result is packed without row padding, whatever the pitch of the source.
        ASSERT_EQ(coverage.size(), std::size_t(WIDTH * ROWS)) << c.name;
        for (int r = 0; r < ROWS; ++r) {
            for (int col = 0; col < WIDTH; ++col) {
                EXPECT_EQ(coverage[r * WIDTH + col], level(r, col) * 255 / (c.levels - 1))
                    << c.name << " row " << r << " column " << col;
            }
        }
    }
    FT_Done_FreeType(library);
}

TEST(TextFont, AFontOfOneBitGlyphsIsDrawnFromThemWithinTheirBuffers) {
    openTestWindow();
    // 128 codes, each a 20 by 20 frame 4 pixels thick, at 128 pixels to the em.
    TextFont font;
    font.init(FIXTURES_DIR "/hostile/one_bit.bdf", FONT_SIZE);
    // The first code, a letter and the last code. Sides of 20 pixels are padded to 32.
    for (int code : {0, int('A'), 127}) {
        GlyphTexture texture = readGlyphTexture(font.textures[code]);
        ASSERT_EQ(texture.width, 32) << "code " << code;
        ASSERT_EQ(texture.height, 32) << "code " << code;
        int wrong = 0;
        for (int i = 0; i < 32; ++i) {
            for (int j = 0; j < 32; ++j) {
                bool inside = i < 20 && j < 20;
                bool frame = inside && (i < 4 || i >= 16 || j < 4 || j >= 16);
                // The added 1 picks the alpha byte. Texels 4 to 15 both ways are the hollow of the
                // frame and must be 0, like the padding from 20 on.
                wrong += texture.texels[2 * (i * 32 + j) + 1] != (frame ? 255 : 0);
            }
        }
        EXPECT_EQ(wrong, 0) << "code " << code;
    }
}

TEST(TextFont, AGlyphWithSidesButNoPixelsDrawsEmpty) {
    openTestWindow();
    // Found by the fuzzer: a one-bit font cut short in its twentieth glyph,
    // so that FreeType gives some glyphs their sides and no pixels at all.
    TextFont font;
    font.init(FIXTURES_DIR "/hostile/no_pixels.bdf", FONT_SIZE);
    ASSERT_NE(font.listBase, 0u);
    int empty = 0;
    for (int code = 0; code < TextFont::GLYPH_COUNT; ++code) {
        GlyphTexture texture = readGlyphTexture(font.textures[code]);
        bool blank = true;
        // Starts at 1 and steps by 2 to visit alpha alone; a glyph counts as empty when no texel
        // has any.
        for (std::size_t i = 1; i < texture.texels.size(); i += 2) {
            blank = blank && texture.texels[i] == 0;
        }
        empty += blank;
    }
    // The glyphs before the cut keep their frames.
    EXPECT_LT(empty, TextFont::GLYPH_COUNT);
    // At least one blank glyph shows that the file really brings about the case being tested.
    EXPECT_GT(empty, 0);
}

// A line's width is the sum of its glyphs' advances, as print moves the pen:
// it stops at the line's end and skips bytes that have no glyph.
TEST(TextFont, MeasuresALineByItsGlyphsAdvances) {
    openTestWindow();
    TextFont* font = TextFont::instance();
    font->init("./fonts/PERPB.TTF", 96);
    EXPECT_EQ(textWidth(font, ""), 0);
    // The cast keeps the index from going negative for bytes above 127 where char is signed.
    const float p = font->advances[static_cast<unsigned char>('P')];
    const float a = font->advances[static_cast<unsigned char>('a')];
    EXPECT_GT(p, 20);
    // An em is 128 pixels at this size, and the letter must be narrower than that.
    EXPECT_LT(p, 128);
    EXPECT_EQ(textWidth(font, "Pa"), p + a);
    // The second line is longer, yet only the first counts: this is not the width of the widest
    // line.
    EXPECT_EQ(textWidth(font, "Pa\nPaPa"), p + a);
    // The literal is split because an a right after \xe9 would be read as another hex digit.
    EXPECT_EQ(textWidth(font, "P\xe9"
                              "a"),
              p + a);
    EXPECT_GT(font->advances[static_cast<unsigned char>(' ')], 0);

    // The glyphs' own lists move the pen by as much.
    const char line[] = "Paused 25!";
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    // From an identity matrix, the x translation afterwards is the sum of the advances and nothing
    // else.
    glLoadIdentity();
    glListBase(font->listBase);
    // Taking 1 from sizeof leaves out the closing zero byte, which would otherwise call the list
    // for code 0 and move the pen too far.
    glCallLists(sizeof line - 1, GL_UNSIGNED_BYTE, line);
    float pen[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, pen);
    glPopMatrix();
    EXPECT_EQ(textWidth(font, line), pen[12]);
}
