#include "render/TextFont.h"

#include "platform/decoders/RegularFile.h"
#include "platform/decoders/TextureLimit.h"

#include FT_BITMAP_H
#include FT_GLYPH_H

#include <GL/gl.h>
#include <algorithm>
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <memory>
#include <new>
#include <stdexcept>
#include <vector>

namespace {

// FreeType's sizes are in points; at this resolution a size of 96 gives 128
// pixels to the em.
constexpr FT_UInt FONT_DPI = 96;
// The text of one print call, terminator included.
constexpr int TEXT_BYTES = 256;
constexpr float LINE_SPACING = 1.5873016f;
// Hundreds of times the game's font; a bigger file is no font of its.
constexpr long long MAX_FONT_FILE_BYTES = 16LL << 20;
constexpr const char* NO_FACE =
    "FT_New_Face failed (there is probably a problem with your font file)";
// The font file may be perfectly good: the game had no descriptor left to open it with.
constexpr const char* NO_DESCRIPTOR =
    "zavrelle: the font cannot be opened: too many files are open";

// No real glyph is more than a few ems across; a font that says otherwise
// would cost gigabytes of texels.
constexpr int MAX_GLYPH_EMS = 4;
constexpr const char* GLYPH_TOO_LARGE =
    "A glyph is too large for the font's size (there is probably a problem with your font file)";

int powerOfTwoAtLeast(int side) {
    int power = 1;
    while (power < side) {
        power *= 2;
    }
    return power;
}

// The longest side a glyph of this face may have at its current size.
int largestGlyphSide(FT_Face face) {
    GLint largest = largestTextureSide();
    int em = std::max(face->size->metrics.x_ppem, face->size->metrics.y_ppem);
    return std::min(static_cast<int>(largest), MAX_GLYPH_EMS * em);
}

bool fits(long width, long rows, int largest) {
    return width >= 0 && rows >= 0 && width <= largest && rows <= largest;
}

// FreeType's objects, each released by FreeType's own call on every way out.
struct LibraryRelease {
    void operator()(FT_Library library) const { FT_Done_FreeType(library); }
};
struct FaceRelease {
    void operator()(FT_Face face) const { FT_Done_Face(face); }
};
struct GlyphRelease {
    void operator()(FT_Glyph glyph) const { FT_Done_Glyph(glyph); }
};
using LibraryHandle = std::unique_ptr<FT_LibraryRec_, LibraryRelease>;
using FaceHandle = std::unique_ptr<FT_FaceRec_, FaceRelease>;
using GlyphHandle = std::unique_ptr<FT_GlyphRec_, GlyphRelease>;

// Where one glyph's bitmap goes: its size and texture size in pixels, and
// its place and advance along the line.
struct GlyphQuad {
    int width = 0;
    int rows = 0;
    int textureWidth = 0;
    int textureRows = 0;
    float left = 0;
    float drop = 0;
    float advance = 0;
};

// How far the glyph in the face's slot moves the pen: whole pixels, rounded down.
float penAdvance(FT_Face face) {
    return static_cast<float>(face->glyph->advance.x >> 6);
}

// The glyph of code, rendered to a bitmap where FreeType can. Measured
// before it is drawn, so that a glyph claiming to be huge costs nothing.
GlyphHandle renderGlyph(FT_Face face, unsigned char code) {
    if (FT_Load_Glyph(face, FT_Get_Char_Index(face, code), FT_LOAD_DEFAULT) != 0) {
        throw std::runtime_error("FT_Load_Glyph failed");
    }
    FT_Glyph raw;
    if (FT_Get_Glyph(face->glyph, &raw) != 0) {
        throw std::runtime_error("FT_Get_Glyph failed");
    }
    GlyphHandle glyph(raw);
    FT_BBox box;
    FT_Glyph_Get_CBox(glyph.get(), FT_GLYPH_BBOX_PIXELS, &box);
    if (!fits(box.xMax - box.xMin, box.yMax - box.yMin, largestGlyphSide(face))) {
        throw std::runtime_error(GLYPH_TOO_LARGE);
    }
    // On success FreeType frees the outline and hands back the bitmap glyph;
    // on failure the outline stays where it was.
    raw = glyph.release();
    FT_Glyph_To_Bitmap(&raw, FT_RENDER_MODE_NORMAL, nullptr, 1);
    glyph.reset(raw);
    return glyph;
}

// Padded with empty texels to powers of two, top row of the bitmap in
// texture row 0; coverage goes into both luminance and alpha. Both sides are
// at most the largest texture, so the count fits a size_t.
void uploadGlyphTexture(unsigned texture, const GlyphQuad& quad,
                        const std::vector<unsigned char>& coverage) {
    std::vector<unsigned char> texels(
        2 * static_cast<std::size_t>(quad.textureWidth) * quad.textureRows, 0);
    for (int i = 0; i < quad.rows; ++i) {
        for (int j = 0; j < quad.width; ++j) {
            unsigned char v = coverage[static_cast<std::size_t>(i) * quad.width + j];
            std::size_t texel = 2 * (static_cast<std::size_t>(i) * quad.textureWidth + j);
            texels[texel] = v;
            texels[texel + 1] = v;
        }
    }
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    // The internal format named as the upload's own: some GLs (WebGL among
    // them) take no conversion.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_LUMINANCE_ALPHA, quad.textureWidth, quad.textureRows, 0,
                 GL_LUMINANCE_ALPHA, GL_UNSIGNED_BYTE, texels.data());
    glPopClientAttrib();
}

void recordGlyphList(unsigned list, unsigned texture, const GlyphQuad& quad) {
    float sMax = static_cast<float>(quad.width) / static_cast<float>(quad.textureWidth);
    float tMax = static_cast<float>(quad.rows) / static_cast<float>(quad.textureRows);
    float width = static_cast<float>(quad.width);
    float rows = static_cast<float>(quad.rows);
    glNewList(list, GL_COMPILE);
    glBindTexture(GL_TEXTURE_2D, texture);
    glPushMatrix();
    // The quad's bottom edge goes where the bitmap's bottom row sits
    // relative to the baseline.
    glTranslatef(quad.left, 0, 0);
    glTranslatef(0, quad.drop, 0);
    glBegin(GL_QUADS);
    glTexCoord2f(0, 0);
    glVertex2f(0, rows);
    glTexCoord2f(0, tMax);
    glVertex2f(0, 0);
    glTexCoord2f(sMax, tMax);
    glVertex2f(width, 0);
    glTexCoord2f(sMax, 0);
    glVertex2f(width, rows);
    glEnd();
    glPopMatrix();
    // Left in effect after the call, so the lists of a string move the pen
    // along the line one after the other.
    glTranslatef(quad.advance, 0, 0);
    glEndList();
}

} // namespace

std::vector<unsigned char> glyphCoverage(FT_Library library, const FT_Bitmap& bitmap) {
    std::size_t width = bitmap.width;
    std::size_t rows = bitmap.rows;
    std::vector<unsigned char> coverage(width * rows);
    // A bitmap font may give a glyph its sides and no pixels: it draws empty.
    if (coverage.empty() || bitmap.buffer == nullptr) {
        return coverage;
    }
    if (bitmap.pixel_mode == FT_PIXEL_MODE_GRAY && bitmap.num_grays == 256 &&
        bitmap.pitch >= static_cast<int>(width)) {
        for (std::size_t i = 0; i < rows; ++i) {
            std::copy_n(bitmap.buffer + i * bitmap.pitch, width, &coverage[i * width]);
        }
        return coverage;
    }
    // Embedded bitmaps may come one bit a pixel, or bottom row first:
    // FreeType makes them one byte a pixel, top row first, and the levels
    // are stretched to 0 to 255.
    FT_Bitmap grey;
    FT_Bitmap_Init(&grey);
    bool converted = FT_Bitmap_Convert(library, &bitmap, &grey, 1) == 0 && grey.width == width &&
                     grey.rows == rows && grey.pitch >= static_cast<int>(width) &&
                     grey.num_grays >= 2;
    if (converted) {
        int top = grey.num_grays - 1;
        for (std::size_t i = 0; i < rows; ++i) {
            for (std::size_t j = 0; j < width; ++j) {
                int v = std::min<int>(grey.buffer[i * grey.pitch + j], top);
                coverage[i * width + j] = static_cast<unsigned char>(v * 255 / top);
            }
        }
    }
    FT_Bitmap_Done(library, &grey);
    if (!converted) {
        throw std::runtime_error("FT_Bitmap_Convert failed");
    }
    return coverage;
}

TextFont* TextFont::instance() {
    static TextFont* font = new TextFont();
    return font;
}

void TextFont::init(const char* fileName, unsigned size) {
    textures = new unsigned[GLYPH_COUNT];
    height = static_cast<float>(size);

    FT_Library rawLibrary;
    if (FT_Init_FreeType(&rawLibrary) != 0) {
        throw std::runtime_error("FT_Init_FreeType failed");
    }
    // Declared after the library, so that the face goes first on every way out.
    LibraryHandle library(rawLibrary);
    // Read whole, with the file's bound, and only then handed to FreeType,
    // which keeps reading it from memory; it outlives the face.
    std::vector<unsigned char> file;
    errno = 0;
    if (!readRegularFile(fileName, MAX_FONT_FILE_BYTES, file) || file.empty()) {
        throw std::runtime_error(errno == EMFILE || errno == ENFILE ? NO_DESCRIPTOR : NO_FACE);
    }
    FT_Face rawFace;
    if (FT_New_Memory_Face(library.get(), file.data(), static_cast<FT_Long>(file.size()), 0,
                           &rawFace) != 0) {
        throw std::runtime_error(NO_FACE);
    }
    FaceHandle face(rawFace);
    FT_Set_Char_Size(face.get(), size * 64, size * 64, FONT_DPI, FONT_DPI);

    listBase = glGenLists(GLYPH_COUNT);
    glGenTextures(GLYPH_COUNT, textures);
    try {
        for (int code = 0; code < GLYPH_COUNT; ++code) {
            makeGlyphList(face.get(), static_cast<unsigned char>(code), listBase, textures);
            // The glyph slot still holds the glyph just made.
            advances[code] = penAdvance(face.get());
        }
    } catch (const std::bad_alloc&) {
        throw std::runtime_error("zavrelle: not enough memory for the font's glyphs");
    }
}

void makeGlyphList(FT_Face face, unsigned char code, unsigned listBase, const unsigned* textures) {
    GlyphHandle glyph = renderGlyph(face, code);
    // A glyph that could not be rendered is drawn as an empty one.
    FT_BitmapGlyph bitmapGlyph = nullptr;
    if (glyph->format == FT_GLYPH_FORMAT_BITMAP) {
        bitmapGlyph = reinterpret_cast<FT_BitmapGlyph>(glyph.get());
    }
    FT_Bitmap empty{};
    const FT_Bitmap& bitmap = bitmapGlyph != nullptr ? bitmapGlyph->bitmap : empty;
    if (!fits(bitmap.width, bitmap.rows, largestGlyphSide(face))) {
        throw std::runtime_error(GLYPH_TOO_LARGE);
    }
    GlyphQuad quad;
    quad.width = static_cast<int>(bitmap.width);
    quad.rows = static_cast<int>(bitmap.rows);
    quad.textureWidth = powerOfTwoAtLeast(quad.width);
    quad.textureRows = powerOfTwoAtLeast(quad.rows);
    quad.left = bitmapGlyph != nullptr ? static_cast<float>(bitmapGlyph->left) : 0;
    quad.drop = bitmapGlyph != nullptr ? static_cast<float>(bitmapGlyph->top - quad.rows) : 0;
    quad.advance = penAdvance(face);

    uploadGlyphTexture(textures[code], quad, glyphCoverage(face->glyph->library, bitmap));
    recordGlyphList(listBase + code, textures[code], quad);
}

float textWidth(const TextFont* font, const char* text) {
    float width = 0;
    for (const char* c = text; *c != '\0' && *c != '\n'; ++c) {
        auto code = static_cast<unsigned char>(*c);
        if (code < TextFont::GLYPH_COUNT) {
            width += font->advances[code];
        }
    }
    return width;
}

void print(const TextFont* font, const char* format, ...) {
    char text[TEXT_BYTES] = "";
    // Formatted once only: a percent sign in an argument is drawn as it is.
    if (format != nullptr) {
        va_list arguments;
        va_start(arguments, format);
        std::vsnprintf(text, sizeof text, format, arguments);
        va_end(arguments);
    }
    float lineHeight = font->height * LINE_SPACING;

    glPushAttrib(GL_LIST_BIT | GL_ENABLE_BIT | GL_TRANSFORM_BIT | GL_CURRENT_BIT);
    glMatrixMode(GL_MODELVIEW);
    glDisable(GL_LIGHTING);
    glEnable(GL_TEXTURE_2D);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glListBase(font->listBase);
    float modelview[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, modelview);

    // Each line gets only the codes that have glyphs: bytes 128 to 255
    // would reach lists that are not the font's.
    unsigned char line[TEXT_BYTES];
    int length = 0;
    int lineNumber = 0;
    for (const char* c = text;; ++c) {
        if (*c != '\n' && *c != '\0') {
            auto code = static_cast<unsigned char>(*c);
            if (code < TextFont::GLYPH_COUNT) {
                line[length++] = code;
            }
            continue;
        }
        // The line offset is in eye space, not in the caller's text units.
        glPushMatrix();
        glLoadIdentity();
        glTranslatef(0, -lineNumber * lineHeight, 0);
        glMultMatrixf(modelview);
        glCallLists(length, GL_UNSIGNED_BYTE, line);
        glPopMatrix();
        if (*c == '\0') {
            break;
        }
        length = 0;
        ++lineNumber;
    }
    glPopAttrib();
}
