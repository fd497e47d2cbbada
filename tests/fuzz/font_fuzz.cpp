// Every input is a font file for the font's start-up at the game's size.
#include "render/TextFont.h"
#include "tests/fuzz/FuzzInput.h"

#include <GL/gl.h>
#include <stdexcept>

namespace {

constexpr unsigned GAME_FONT_SIZE = 96;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string& path = fuzzInputFile(".ttf");
    writeFuzzInput(path, data, size);
    TextFont font;
    try {
        font.init(path.c_str(), GAME_FONT_SIZE);
    } catch (const std::runtime_error&) {
        // The game's one line and status 1; the fuzzer goes on.
    }
    // Given back, so that a long run measures the start-up and not a pile of
    // glyphs.
    if (font.textures != nullptr) {
        glDeleteTextures(TextFont::GLYPH_COUNT, font.textures);
        delete[] font.textures;
    }
    if (font.listBase != 0) {
        glDeleteLists(font.listBase, TextFont::GLYPH_COUNT);
    }
    return 0;
}
