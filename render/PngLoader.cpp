#include "render/PngLoader.h"

#include "render/ImageResample.h"

#include <png.h>

#include <algorithm>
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
// OpenGL's own value, given back once the chain is uploaded.
constexpr GLint DEFAULT_MAX_LEVEL = 1000;

void failSilently(png_structp png, png_const_charp) {
    png_longjmp(png, 1);
}

void ignoreWarning(png_structp, png_const_charp) {}

// Kept apart from the caller so that nothing with a destructor lives in the
// frame that libpng may jump back into.
bool readRows(png_structp png, png_infop info, std::FILE* file, Picture& picture,
              std::vector<png_bytep>& rows) {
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

    picture.width = static_cast<int>(png_get_image_width(png, info));
    picture.height = static_cast<int>(png_get_image_height(png, info));
    picture.channels = png_get_channels(png, info);
    std::size_t rowBytes = png_get_rowbytes(png, info);
    picture.pixels.resize(rowBytes * picture.height);
    rows.resize(picture.height);
    for (int y = 0; y < picture.height; ++y) {
        rows[y] = picture.pixels.data() + y * rowBytes;
    }
    png_read_image(png, rows.data());
    png_read_end(png, nullptr);
    return picture.channels == 3 || picture.channels == 4;
}

} // namespace

bool decodePng(const char* fileName, Picture& picture) {
    std::FILE* file = std::fopen(fileName, "rb");
    if (file == nullptr) {
        return false;
    }
    png_structp png =
        png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, failSilently, ignoreWarning);
    png_infop info = png == nullptr ? nullptr : png_create_info_struct(png);
    bool read = false;
    std::vector<png_bytep> rows;
    if (info != nullptr) {
        try {
            read = readRows(png, info, file, picture, rows);
        } catch (const std::bad_alloc&) {
            read = false;
        }
    }
    png_destroy_read_struct(&png, &info, nullptr);
    std::fclose(file);
    return read;
}

namespace {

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

void fitToTexture(Picture& picture, GLint largest) {
    applyViewingGamma(picture);
    // Scaled up to the next powers of two, so that texture coordinates 0 to 1
    // still span the whole picture.
    int width = nextPowerOfTwo(picture.width, largest);
    int height = nextPowerOfTwo(picture.height, largest);
    if (width != picture.width || height != picture.height) {
        picture.pixels = resampleArea(picture.pixels, picture.width, picture.height,
                                      picture.channels, width, height);
        picture.width = width;
        picture.height = height;
    }
    picture.smaller.clear();
    const std::vector<unsigned char>* level = &picture.pixels;
    while (width > 1 || height > 1) {
        picture.smaller.push_back(halvePicture(*level, width, height, picture.channels));
        level = &picture.smaller.back();
        width = std::max(1, width / 2);
        height = std::max(1, height / 2);
    }
}

GLuint uploadPicture(const Picture& picture, GLint wrap, GLint minFilter, GLint magFilter) {
    GLenum format = picture.channels == 4 ? GL_RGBA : GL_RGB;
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    // Told the last level first, the driver makes room for the whole chain at
    // once; otherwise it holds the smaller levels apart and copies the chain
    // together at the first draw, twice the memory for a while.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL,
                    static_cast<GLint>(picture.smaller.size()));
    // Rows are packed tight; the caller's pixel store is given back.
    glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    int width = picture.width;
    int height = picture.height;
    const unsigned char* pixels = picture.pixels.data();
    for (std::size_t level = 0;; ++level) {
        glTexImage2D(GL_TEXTURE_2D, static_cast<GLint>(level), picture.channels, width, height, 0,
                     format, GL_UNSIGNED_BYTE, pixels);
        if (level == picture.smaller.size()) {
            break;
        }
        pixels = picture.smaller[level].data();
        width = std::max(1, width / 2);
        height = std::max(1, height / 2);
    }
    glPopClientAttrib();
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, DEFAULT_MAX_LEVEL);
    // Set after the upload: a filter without mipmaps, set before, would make
    // the driver keep room for level 0 alone.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minFilter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, magFilter);
    return texture;
}

GLint largestTextureSide() {
    GLint largest = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &largest);
    return largest;
}

GLuint pngBind(const char* fileName, GLint wrap, GLint minFilter, GLint magFilter) {
    Picture picture;
    if (!decodePng(fileName, picture)) {
        return 0;
    }
    fitToTexture(picture, largestTextureSide());
    return uploadPicture(picture, wrap, minFilter, magFilter);
}
