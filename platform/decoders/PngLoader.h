#pragma once

#include <GL/gl.h>
#include <vector>

// Our stand-in for glpng's pngBind, in the one mode the game uses it: the
// whole mipmap chain is built and the file's own alpha channel is kept (RGBA
// when the file has alpha or a transparency chunk, opaque RGB otherwise).
//
// Creates a texture, uploads the picture with the file's top row at t = 0,
// scaled up to the next powers of two (at most GL_MAX_TEXTURE_SIZE), sets the
// wrap mode on s and t and the two filters, leaves the texture bound to
// GL_TEXTURE_2D and returns its name. Returns 0, and creates nothing, for a
// file that is missing, unreadable, no regular file (a pipe, a device) or not
// a whole PNG.
//
// When VIEWING_GAMMA holds a positive number g, every colour sample v
// (alpha excepted) becomes 255 * (v / 255)^g; otherwise the samples are used
// as stored, whatever gamma chunk the file carries.
GLuint pngBind(const char* fileName, GLint wrap, GLint minFilter, GLint magFilter);

// The steps of pngBind, for callers that read the files on other threads
// (PngDecodeThreads): decodePng and fitToTexture touch no OpenGL and may run on
// any thread, uploadPicture needs the thread of the GL context.

// 8-bit RGB or RGBA pixels, top row first, rows packed tight; after
// fitToTexture also the smaller mipmap levels, largest first.
struct Picture {
    int width = 0;
    int height = 0;
    int channels = 0;
    std::vector<unsigned char> pixels;
    std::vector<std::vector<unsigned char>> smaller;
};

// False for a file that is missing, unreadable, no regular file or not a
// whole PNG, or whose sides exceed largest (GL_MAX_TEXTURE_SIZE, asked on the
// GL thread).
bool decodePng(const char* fileName, GLint largest, Picture& picture);
// Applies VIEWING_GAMMA, scales to powers of two no larger than largest and
// builds the mipmap chain down to one pixel (not in the browser, where no
// texture samples it).
void fitToTexture(Picture& picture, GLint largest);
GLuint uploadPicture(const Picture& picture, GLint wrap, GLint minFilter, GLint magFilter);
