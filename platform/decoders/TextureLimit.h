#pragma once

#include <GL/gl.h>

// GL_MAX_TEXTURE_SIZE of the current context: the largest side that a
// decoded picture, or the font's glyph sheet, may be uploaded at. Asked on
// the thread of the GL context.
GLint largestTextureSide();
