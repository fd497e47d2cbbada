#include "render/TextFont.h"

TextFont* TextFont::instance() {
    static TextFont* font = new TextFont();
    return font;
}

void TextFont::init(const char*, unsigned size) {
    height = static_cast<float>(size);
}

void print(const TextFont*, const char*, ...) {}
