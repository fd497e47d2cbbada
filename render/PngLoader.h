#pragma once

#include <GL/gl.h>

// Our stand-in for glpng's pngBind, in the one mode the game uses it: the
// whole mipmap chain is built and the file's own alpha channel is kept (RGBA
// when the file has alpha or a transparency chunk, opaque RGB otherwise).
//
// Creates a texture, uploads the picture with the file's top row at t = 0,
// scaled up to the next powers of two (at most GL_MAX_TEXTURE_SIZE), sets the
// wrap mode on s and t and the two filters, leaves the texture bound to
// GL_TEXTURE_2D and returns its name. Returns 0, and creates nothing, for a
// file that is missing, unreadable or not a whole PNG.
//
// When VIEWING_GAMMA holds a positive number g, every colour sample v
// (alpha excepted) becomes 255 * (v / 255)^g; otherwise the samples are used
// as stored, whatever gamma chunk the file carries.
GLuint pngBind(const char* fileName, GLint wrap, GLint minFilter, GLint magFilter);
