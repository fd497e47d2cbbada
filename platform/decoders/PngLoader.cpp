#include "platform/decoders/PngLoader.h"

#include "platform/decoders/ImageResample.h"
#include "platform/decoders/RegularFile.h"
#include "platform/decoders/TextureLimit.h"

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
// No chunk that the game reads comes near this; a header that declares a
// longer one is refused before libpng reserves room for it.
constexpr png_alloc_size_t MAX_CHUNK_BYTES = 1 << 20;
// Many times the largest picture of the game; a bigger file is refused
// before a byte of it is read.
constexpr long long MAX_PNG_FILE_BYTES = 64LL << 20;
// Deflate encodes at most 258 bytes in 2 bits, so a file cannot unpack to
// more than this many times its own size.
constexpr std::size_t MAX_INFLATE_RATIO = 1032;
// OpenGL's own value, given back once the chain is uploaded.
constexpr GLint DEFAULT_MAX_LEVEL = 1000;

void failSilently(png_structp png, png_const_charp) {
    png_longjmp(png, 1);
}

void ignoreWarning(png_structp, png_const_charp) {}

// Every file is untrusted: libpng keeps to these before it allocates.
// Only the chunks that make the picture are read; text, profiles and the
// rest are skipped unread, so no length they declare costs memory.
void limitReading(png_structp png, png_uint_32 largestSide) {
    png_uint_32 side = largestSide < MAX_PNG_SIDE ? largestSide : MAX_PNG_SIDE;
    png_set_user_limits(png, side, side);
    png_set_chunk_malloc_max(png, MAX_CHUNK_BYTES);
    png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, nullptr, -1);
}

// Whether a file of this many bytes can unpack to this many; a header that
// claims more is lying or the file is cut short.
bool canHold(long long fileBytes, double bytes) {
    return fileBytes > 0 && bytes <= static_cast<double>(fileBytes) * MAX_INFLATE_RATIO;
}

// Kept apart from the caller so that nothing with a destructor lives in the
// frame that libpng may jump back into.
bool readRows(png_structp png, png_infop info, std::FILE* file, long long fileBytes,
              png_uint_32 largestSide, Picture& picture, std::vector<png_bytep>& rows) {
    if (setjmp(png_jmpbuf(png))) {
        return false;
    }
    limitReading(png, largestSide);
    png_init_io(png, file);
    png_read_info(png, info);
    // Each packed row starts with its filter byte.
    if (!canHold(fileBytes, (static_cast<double>(png_get_rowbytes(png, info)) + 1) *
                                png_get_image_height(png, info))) {
        return false;
    }
    // Palette, grey and low bit depths become 8-bit RGB, a transparency
    // chunk becomes an alpha channel; no gamma chunk is applied.
    png_set_expand(png);
    png_set_scale_16(png);
    png_set_gray_to_rgb(png);
    int passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);

    // The limits above keep both sides far below what an int holds.
    png_uint_32 height = png_get_image_height(png, info);
    picture.width = static_cast<int>(png_get_image_width(png, info));
    picture.height = static_cast<int>(height);
    picture.channels = png_get_channels(png, info);
    std::size_t rowBytes = png_get_rowbytes(png, info);
    if (passes > 1) {
        // Every pass revisits every row, so all of them must exist before
        // the first arrives: the whole picture, as expanded to 8-bit RGB,
        // must be what the file could hold.
        if (!canHold(fileBytes, static_cast<double>(rowBytes) * height)) {
            return false;
        }
        picture.pixels.resize(rowBytes * height);
        rows.resize(height);
        for (png_uint_32 y = 0; y < height; ++y) {
            rows[y] = picture.pixels.data() + y * rowBytes;
        }
        png_read_image(png, rows.data());
    } else {
        // Room is taken row by row as the rows arrive, so a file cut short
        // costs what it holds, not what its header promised.
        picture.pixels.reserve(rowBytes * height);
        for (png_uint_32 y = 0; y < height; ++y) {
            picture.pixels.resize(picture.pixels.size() + rowBytes);
            png_read_row(png, picture.pixels.data() + y * rowBytes, nullptr);
        }
    }
    png_read_end(png, nullptr);
    return picture.channels == 3 || picture.channels == 4;
}

} // namespace

bool decodePng(const char* fileName, GLint largest, Picture& picture) {
    if (largest <= 0) {
        return false;
    }
    long long fileBytes = 0;
    std::FILE* file = openRegularFile(fileName, MAX_PNG_FILE_BYTES, fileBytes);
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
            read = readRows(png, info, file, fileBytes, static_cast<png_uint_32>(largest), picture,
                            rows);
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

// glpng's mode builds the whole mipmap chain, and the desktop keeps it. The
// game minifies every texture with GL_LINEAR, which samples level 0 alone:
// the browser, where the start-up is the player's wait, goes without it.
// CMake says which this build is.
constexpr bool BUILD_MIPMAP_CHAIN = ZAVRELLE_MIPMAP_CHAIN;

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
    while (BUILD_MIPMAP_CHAIN && (width > 1 || height > 1)) {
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
        // The internal format named as the upload's own: some GLs (WebGL
        // among them) take no component count and no conversion.
        glTexImage2D(GL_TEXTURE_2D, static_cast<GLint>(level), static_cast<GLint>(format), width,
                     height, 0, format, GL_UNSIGNED_BYTE, pixels);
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

GLuint pngBind(const char* fileName, GLint wrap, GLint minFilter, GLint magFilter) {
    GLint largest = largestTextureSide();
    Picture picture;
    if (!decodePng(fileName, largest, picture)) {
        return 0;
    }
    fitToTexture(picture, largest);
    return uploadPicture(picture, wrap, minFilter, magFilter);
}
