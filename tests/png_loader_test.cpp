/*
 * Loads fixture PNGs the way the game does, reads the resulting textures back from GL and compares
 * them with formulas for the pixels that were drawn into the files. A picture goes from fixture()
 * through pngBind into a texture, which readTexture copies out and expectTexels checks. Bad files
 * must give texture 0 and leave the GL binding as it was. The last test takes decoded pictures
 * from PngDecodeThreads instead and looks at their pixels and mipmap levels directly. The GL calls
 * need a context, so openTestWindow comes first in each test.
 */
#include "platform/decoders/PngDecodeThreads.h"
#include "platform/decoders/PngLoader.h"
#include "render/TexturedQuad.h"

#include "tests/GlWindow.h"
#include "tests/PictureChecks.h"

#include <GL/gl.h>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <vector>

namespace {

// The name may climb out of the png folder, as the ../hostile/ cases do.
std::string fixture(const char* name) {
    return std::string(FIXTURES_DIR) + "/png/" + name;
}

// One mipmap level copied out of GL. The pixels are held as four bytes a texel even for a texture
// stored without alpha, so alphaBits and format are what tell the two kinds apart.
struct Texture {
    int width = 0;
    int height = 0;
    int alphaBits = 0;
    int format = 0;
    std::vector<unsigned char> rgba;

    // Row 0 is the first row uploaded, which the tests expect to be the picture's top. In a
    // texture 4 wide, texel(1, 2) starts at byte 4 * (2 * 4 + 1) = 36. Nothing checks the range,
    // so callers assert the size first.
    const unsigned char* texel(int x, int y) const { return &rgba[4 * (y * width + x)]; }
};

// Leaves the texture bound, so a check of what pngBind itself left bound has to come before this
// call.
Texture readTexture(GLuint name, int level = 0) {
    Texture texture;
    glBindTexture(GL_TEXTURE_2D, name);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_WIDTH, &texture.width);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_HEIGHT, &texture.height);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_ALPHA_SIZE, &texture.alphaBits);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_INTERNAL_FORMAT, &texture.format);
    // The buffer must have its full size before glGetTexImage, which writes the whole level
    // without knowing how much room there is.
    texture.rgba.resize(4 * texture.width * texture.height);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, level, GL_RGBA, GL_UNSIGNED_BYTE, texture.rgba.data());
    return texture;
}

GLint boundTexture() {
    GLint name = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &name);
    return name;
}

GLuint bindLikeTheGame(const std::string& path) {
    return pngBind(path.c_str(), GL_CLAMP_TO_EDGE, GL_LINEAR, GL_LINEAR);
}

// The pixels of the 4 by 4 fixtures, as the fixture script draws them.
struct Rgba {
    // Plain ints, so that the expected values can be calculated without wrapping at 255.
    int r, g, b, a;
};
// Red and blue change with the column and green with the row, so a flipped, mirrored or
// channel-swapped picture cannot pass. For x and y from 0 to 3 every value stays within a byte:
// colour(1, 2) is 100, 170, 160.
Rgba colour(int x, int y) {
    return {40 + 60 * x, 30 + 70 * y, 200 - 40 * x, 255};
}
// The levels run along the diagonals: alpha(2, 3) takes entry 5 % 4 = 1, which is 85.
int alpha(int x, int y) {
    const int levels[] = {0, 85, 170, 255};
    return levels[(x + y) % 4];
}

// The size assertions guard the texel reads below. A failed one leaves only this function, and the
// calling test carries on.
void expectTexels(const Texture& texture, const std::function<Rgba(int, int)>& expected,
                  const char* name) {
    ASSERT_EQ(texture.width, 4) << name;
    ASSERT_EQ(texture.height, 4) << name;
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            Rgba want = expected(x, y);
            const unsigned char* got = texture.texel(x, y);
            EXPECT_EQ(got[0], want.r) << name << " texel " << x << "," << y;
            EXPECT_EQ(got[1], want.g) << name << " texel " << x << "," << y;
            EXPECT_EQ(got[2], want.b) << name << " texel " << x << "," << y;
            EXPECT_EQ(got[3], want.a) << name << " texel " << x << "," << y;
        }
    }
}

} // namespace

TEST(PngLoader, EveryKindOfPngKeepsItsPixelsItsAlphaAndItsTopRowFirst) {
    openTestWindow();
    struct Case {
        const char* file;
        bool alpha;
        std::function<Rgba(int, int)> texel;
    };
    const Case cases[] = {
        {"rgb.png", false, colour},
        {"rgba.png", true,
         [](int x, int y) {
             // The colour is expected untouched by its alpha: texel 0,0 is fully transparent and
             // must still read 40, 30, 200.
             Rgba c = colour(x, y);
             c.a = alpha(x, y);
             return c;
         }},
        // A gamma chunk far from sRGB changes nothing: samples are used as stored.
        {"rgb_gamma.png", false, colour},
        {"palette_trns.png", true,
         [](int x, int y) {
             // Four palette entries, the first transparent and the second half so. Texel 3,2 has
             // index 5 % 4 = 1, hence the colour 100, 100, 160 with alpha 128.
             int index = (x + y) % 4;
             Rgba c = colour(index, index);
             c.a = index == 0 ? 0 : index == 1 ? 128 : 255;
             return c;
         }},
        {"grey.png", false,
         [](int x, int y) {
             int g = colour(x, y).g;
             return Rgba{g, g, g, 255};
         }},
        {"grey_alpha.png", true,
         [](int x, int y) {
             int g = colour(x, y).g;
             return Rgba{g, g, g, alpha(x, y)};
         }},
        // Scaled to 8 bits with rounding; cutting off the low byte would give
        // one more in the brighter samples.
        {"rgb16.png", false, colour},
    };
    for (const Case& c : cases) {
        GLuint name = bindLikeTheGame(fixture(c.file));
        ASSERT_NE(name, 0u) << c.file;
        EXPECT_EQ(boundTexture(), static_cast<GLint>(name)) << c.file;
        GLint value = 0;
        // These are read from whatever texture is bound, which the check just above has shown to
        // be the new one.
        const GLenum parameters[] = {GL_TEXTURE_WRAP_S, GL_TEXTURE_WRAP_T, GL_TEXTURE_MIN_FILTER,
                                     GL_TEXTURE_MAG_FILTER};
        const GLint expected[] = {GL_CLAMP_TO_EDGE, GL_CLAMP_TO_EDGE, GL_LINEAR, GL_LINEAR};
        for (int i = 0; i < 4; ++i) {
            glGetTexParameteriv(GL_TEXTURE_2D, parameters[i], &value);
            EXPECT_EQ(value, expected[i]) << c.file << " parameter " << i;
        }
        Texture texture = readTexture(name);
        EXPECT_EQ(texture.alphaBits > 0, c.alpha) << c.file;
        // Named by the upload's own format, the only internal format WebGL takes.
        EXPECT_EQ(texture.format, c.alpha ? GL_RGBA : GL_RGB) << c.file;
        expectTexels(texture, c.texel, c.file);
        // The whole mipmap chain, down to one texel.
        Texture last = readTexture(name, 2);
        // A 4 by 4 picture halves to 2 and then to 1, so level 2 ends the chain.
        EXPECT_EQ(last.width, 1) << c.file;
        EXPECT_EQ(last.height, 1) << c.file;
    }
}

TEST(PngLoader, SidesThatAreNoPowersOfTwoGrowToTheNextOnes) {
    openTestWindow();
    // 80 by 40: the nearest powers of two would be 64 by 32.
    GLuint name = bindLikeTheGame(fixture("npot.png"));
    ASSERT_NE(name, 0u);
    Texture texture = readTexture(name);
    // Asserted rather than expected, because the fixed texel positions below would lie outside a
    // smaller texture.
    ASSERT_EQ(texture.width, 128);
    ASSERT_EQ(texture.height, 64);
    // Red on the left, blue on the right, the green top row still on top
    // (blended a little with the red and blue row under it).
    const unsigned char* left = texture.texel(10, 32);
    // Column 117 is as far from the right edge as column 10 is from the left: 127 - 10.
    const unsigned char* right = texture.texel(117, 32);
    const unsigned char* top = texture.texel(64, 0);
    EXPECT_GT(left[0], 240);
    EXPECT_LT(left[2], 15);
    EXPECT_GT(right[2], 240);
    EXPECT_LT(right[0], 15);
    EXPECT_GT(top[1], 150);
    // Level 7 of a 128 by 64 chain is the single texel.
    Texture last = readTexture(name, 7);
    EXPECT_EQ(last.width, 1);
    EXPECT_EQ(last.height, 1);
}

TEST(PngLoader, BadFilesGiveZeroAndAListThatDrawsAnUntexturedQuad) {
    openTestWindow();
    // The last three: a header declaring 16384 by 16384, a text chunk
    // declaring 1.9 GB, and a picture wider than any texture.
    const char* files[] = {"truncated.png",       "text.png",
                           "empty.png",           "no_such_picture.png",
                           "../hostile/huge.png", "../hostile/bigchunk.png",
                           "../hostile/wide.png"};
    // A good texture to keep bound while the bad files are tried, so that any change of binding
    // shows.
    GLuint earlier = bindLikeTheGame(fixture("rgb.png"));
    for (const char* file : files) {
        glBindTexture(GL_TEXTURE_2D, earlier);
        EXPECT_EQ(bindLikeTheGame(fixture(file)), 0u) << file;
        // Nothing was created, so nothing else got bound.
        EXPECT_EQ(boundTexture(), static_cast<GLint>(earlier)) << file;

        // Both start at a value that cannot pass, so the checks hold only if makeTexturedQuad sets
        // them.
        int list = -1;
        int texture = -1;
        makeTexturedQuad(list, texture, fixture(file).c_str());
        EXPECT_EQ(texture, 0) << file;
        ASSERT_GE(list, 0) << file;
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        // Texturing is on while the list is drawn, so a quad that still used the earlier picture
        // would not come out in the plain colour.
        glEnable(GL_TEXTURE_2D);
        glColor4f(0.2f, 0.6f, 0.4f, 1);
        glPushMatrix();
        glTranslatef(0, 37.5f, 0);
        glScalef(100, 75, 1);
        glCallList(list);
        glPopMatrix();
        glDisable(GL_TEXTURE_2D);
        Pixel centre = readPixel(512, 384);
        // The drawing colour in bytes: 0.2, 0.6 and 0.4 times 255 are 51, 153 and 102.
        EXPECT_TRUE(looksLike(centre, {51, 153, 102}, 1)) << file;
    }
}

TEST(PngLoader, ViewingGammaRaisesEveryColourSampleToItsPower) {
    openTestWindow();
    struct Case {
        const char* setting;
        double gamma;
    };
    // Settings that are no positive number leave the samples as stored.
    const Case cases[] = {{nullptr, 1}, {"2", 2},  {"0.5", 0.5}, {"1", 1},
                          {"dark", 1},  {"-1", 1}, {"0", 1},     {"", 1}};
    for (const Case& c : cases) {
        // The variable is changed before each load within one process, so a loader that kept the
        // first setting it saw would fail here.
        if (c.setting == nullptr) {
            unsetenv("VIEWING_GAMMA");
        } else {
            setenv("VIEWING_GAMMA", c.setting, 1);
        }
        // With a gamma of 2 a sample of 100 becomes 255 * (100 / 255)^2 = 39.2, so 39; with 0.5 it
        // becomes 160. 0 and 255 stay put under either.
        auto corrected = [&](int v) {
            return static_cast<int>(std::lround(255 * std::pow(v / 255.0, c.gamma)));
        };
        GLuint name = bindLikeTheGame(fixture("rgba.png"));
        ASSERT_NE(name, 0u);
        expectTexels(
            readTexture(name),
            [&](int x, int y) {
                Rgba s = colour(x, y);
                // Alpha is coverage, not colour, and is expected without the correction.
                return Rgba{corrected(s.r), corrected(s.g), corrected(s.b), alpha(x, y)};
            },
            c.setting == nullptr ? "unset" : c.setting);
    }
    // Otherwise a later test in the same process would load its pictures with the last setting
    // still in force.
    unsetenv("VIEWING_GAMMA");
}

TEST(PngDecodeThreads, EachPictureIsItsOwnFilesFittedAndBadFilesComeBackEmpty) {
    openTestWindow();
    struct Case {
        const char* file;
        int channels;
        int side;
    };
    const Case cases[] = {{"rgb.png", 3, 4},    {"truncated.png", 0, 0},
                          {"rgba.png", 4, 4},   {"no_such_picture.png", 0, 0},
                          {"npot.png", 3, 128}, {"text.png", 0, 0}};
    std::vector<std::string> paths;
    for (const Case& c : cases) {
        paths.push_back(fixture(c.file));
    }
    // Pointers are taken only once paths is complete: a push_back that made the vector grow could
    // move the strings and leave earlier pointers dangling. Both vectors are declared ahead of
    // reads and so outlive it.
    std::vector<const char*> files;
    for (const std::string& path : paths) {
        files.push_back(path.c_str());
    }
    PngDecodeThreads reads(files);
    // Taken in another order than read: each is still its own file's.
    std::vector<Picture> pictures(std::size(cases));
    // The index is unsigned, so it is tested before it is lowered: the body sees 5 down to 0 and
    // the loop ends without wrapping round.
    for (std::size_t i = pictures.size(); i-- > 0;) {
        pictures[i] = reads.take(i);
    }
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        const Case& c = cases[i];
        EXPECT_EQ(pictures[i].channels, c.channels) << c.file;
        EXPECT_EQ(pictures[i].width, c.side) << c.file;
        // A file that could not be read has no levels, and calling back() on an empty list below
        // would be undefined.
        if (c.channels == 0) {
            EXPECT_TRUE(pictures[i].pixels.empty()) << c.file;
            continue;
        }
        // Fitted like pngBind's: powers of two, the chain down to one pixel.
        std::size_t expectedLevels = 0;
        // Counts the levels under the full picture: a side of 4 gives 2, and 128 gives 7. Only the
        // longer side matters, since the shorter one stays at one pixel once it gets there.
        for (int side = c.side; side > 1; side /= 2) {
            ++expectedLevels;
        }
        EXPECT_EQ(pictures[i].smaller.size(), expectedLevels) << c.file;
        // The last level is a single pixel, so its size in bytes is the number of channels.
        EXPECT_EQ(pictures[i].smaller.back().size(), static_cast<std::size_t>(c.channels))
            << c.file;
    }
    // The first picture is the file's own pixels, as pngBind would upload them.
    const unsigned char* first = pictures[0].pixels.data();
    EXPECT_EQ(first[0], colour(0, 0).r);
    EXPECT_EQ(first[1], colour(0, 0).g);
    EXPECT_EQ(first[2], colour(0, 0).b);
}
