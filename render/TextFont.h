#pragma once

// A TrueType font rasterised once at start-up: one texture and one display
// list per character code 0 to 127.
class TextFont {
  public:
    static TextFont* instance();

    // Throws std::runtime_error when the font cannot be built.
    void init(const char* fileName, unsigned size);

    float height = 0;
    unsigned* textures = nullptr;
    unsigned listBase = 0;
};

// Formats printf-style and draws the text at the current modelview matrix,
// one glyph pixel per unit, lines split at line feeds.
void print(const TextFont* font, const char* format, ...);
