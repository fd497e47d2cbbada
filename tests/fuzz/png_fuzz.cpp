// Every input is a picture file for pngBind, called as the game calls it.
#include "platform/decoders/PngLoader.h"
#include "tests/fuzz/FuzzInput.h"

#include <GL/gl.h>
#include <cstdio>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string& path = fuzzInputFile(".png");
    writeFuzzInput(path, data, size);
    GLuint texture = pngBind(path.c_str(), GL_CLAMP, GL_LINEAR, GL_LINEAR);
    // Given back, so that a long run measures the loader and not a pile of
    // textures.
    if (texture != 0) {
        glDeleteTextures(1, &texture);
    }
    return 0;
}
