#include "render/PngLoader.h"

#include <GL/glu.h>
#include <png.h>

#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <vector>

namespace {

// Far beyond any picture of the game; a corrupt header claiming more is
// refused before anything is allocated for it.
constexpr png_uint_32 MAX_PNG_SIDE = 16384;

struct Picture {
    png_uint_32 width = 0;
    png_uint_32 height = 0;
    int channels = 0;
    std::vector<unsigned char> pixels;
    std::vector<png_bytep> rows;
};

void failSilently(png_structp png, png_const_charp) {
    png_longjmp(png, 1);
}

void ignoreWarning(png_structp, png_const_charp) {}

// Kept apart from the caller so that nothing with a destructor lives in the
// frame that libpng may jump back into.
bool readRows(png_structp png, png_infop info, std::FILE* file, Picture& picture) {
    if (setjmp(png_jmpbuf(png))) {
        return false;
    }
    png_set_user_limits(png, MAX_PNG_SIDE, MAX_PNG_SIDE);
    png_init_io(png, file);
    png_read_info(png, info);
    // Palette, grey and low bit depths become 8-bit RGB, a transparency
    // chunk becomes an alpha channel; no gamma chunk is applied.
    png_set_expand(png);
    png_set_scale_16(png);
    png_set_gray_to_rgb(png);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);

    picture.width = png_get_image_width(png, info);
    picture.height = png_get_image_height(png, info);
    picture.channels = png_get_channels(png, info);
    std::size_t rowBytes = png_get_rowbytes(png, info);
    picture.pixels.resize(rowBytes * picture.height);
    picture.rows.resize(picture.height);
    for (png_uint_32 y = 0; y < picture.height; ++y) {
        picture.rows[y] = picture.pixels.data() + y * rowBytes;
    }
    png_read_image(png, picture.rows.data());
    png_read_end(png, nullptr);
    return picture.channels == 3 || picture.channels == 4;
}

bool decode(const char* fileName, Picture& picture) {
    std::FILE* file = std::fopen(fileName, "rb");
    if (file == nullptr) {
        return false;
    }
    png_structp png =
        png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, failSilently, ignoreWarning);
    png_infop info = png == nullptr ? nullptr : png_create_info_struct(png);
    bool read = false;
    if (info != nullptr) {
        try {
            read = readRows(png, info, file, picture);
        } catch (const std::bad_alloc&) {
            read = false;
        }
    }
    png_destroy_read_struct(&png, &info, nullptr);
    std::fclose(file);
    return read;
}

void applyViewingGamma(Picture& picture) {
    const char* setting = std::getenv("VIEWING_GAMMA");
    if (setting == nullptr) {
        return;
    }
    char* end = nullptr;
    double gamma = std::strtod(setting, &end);
    if (end == setting || *end != '\0' || !(gamma > 0) || !std::isfinite(gamma)) {
        return;
    }
    unsigned char table[256];
    for (int v = 0; v < 256; ++v) {
        table[v] = static_cast<unsigned char>(std::lround(255 * std::pow(v / 255.0, gamma)));
    }
    for (std::size_t i = 0; i < picture.pixels.size(); ++i) {
        bool alpha = picture.channels == 4 && i % 4 == 3;
        if (!alpha) {
            picture.pixels[i] = table[picture.pixels[i]];
        }
    }
}

GLint nextPowerOfTwo(GLint side, GLint largest) {
    GLint power = 1;
    while (power < side && power < largest) {
        power *= 2;
    }
    return power;
}

} // namespace

GLuint pngBind(const char* fileName, GLint wrap, GLint minFilter, GLint magFilter) {
    Picture picture;
    if (!decode(fileName, picture)) {
        return 0;
    }
    applyViewingGamma(picture);

    GLint largest = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &largest);
    GLint width = nextPowerOfTwo(static_cast<GLint>(picture.width), largest);
    GLint height = nextPowerOfTwo(static_cast<GLint>(picture.height), largest);
    GLenum format = picture.channels == 4 ? GL_RGBA : GL_RGB;

    // Rows of the file are packed tight; the caller's pixel store is given back.
    glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glPixelStorei(GL_PACK_ROW_LENGTH, 0);
    std::vector<unsigned char> scaled;
    const unsigned char* level0 = picture.pixels.data();
    // gluBuild2DMipmaps would round each side to the nearest power of two
    // (80 to 64), so the picture is scaled up to the next one first.
    if (width != static_cast<GLint>(picture.width) ||
        height != static_cast<GLint>(picture.height)) {
        scaled.resize(static_cast<std::size_t>(width) * height * picture.channels);
        gluScaleImage(format, picture.width, picture.height, GL_UNSIGNED_BYTE,
                      picture.pixels.data(), width, height, GL_UNSIGNED_BYTE, scaled.data());
        level0 = scaled.data();
    }

    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minFilter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, magFilter);
    GLint built = gluBuild2DMipmaps(GL_TEXTURE_2D, picture.channels, width, height, format,
                                    GL_UNSIGNED_BYTE, level0);
    glPopClientAttrib();
    if (built != 0) {
        glDeleteTextures(1, &texture);
        return 0;
    }
    return texture;
}
