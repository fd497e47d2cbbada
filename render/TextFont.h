#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H

#include <vector>

// A TrueType font rasterised once at start-up: one texture and one display
// list per character code 0 to 127.
class TextFont {
  public:
    static constexpr int GLYPH_COUNT = 128;

    static TextFont* instance();

    // Throws std::runtime_error when the font cannot be built.
    void init(const char* fileName, unsigned size);

    float height = 0;
    unsigned* textures = nullptr;
    unsigned listBase = 0;
    // How far each glyph moves the pen, in glyph pixels, for measuring text.
    float advances[GLYPH_COUNT] = {};
};

// Builds the texture and the display list of one character code; the list
// leaves the pen moved on by the glyph's advance.
void makeGlyphList(FT_Face face, unsigned char code, unsigned listBase, const unsigned* textures);

// The glyph's coverage, one byte a pixel from 0 to 255, top row first and
// width bytes a row, whatever depth and row order the bitmap has (a bitmap
// without pixels is empty). Throws
// std::runtime_error when FreeType cannot convert it.
std::vector<unsigned char> glyphCoverage(FT_Library library, const FT_Bitmap& bitmap);

// The length of one line of text in glyph pixels: the sum of its glyphs'
// advances, as print moves the pen.
float textWidth(const TextFont* font, const char* text);

// Formats printf-style and draws the text at the current modelview matrix,
// one glyph pixel per unit, lines split at line feeds.
void print(const TextFont* font, const char* format, ...);
