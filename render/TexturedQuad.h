#pragma once

// Builds the display list of one picture: it binds the picture's texture and
// draws a 1 by 1 quad centred on the origin in the plane z = 0, front face
// towards +z, top row of the picture at the top. The list sets no other state.
//
// A list handle of 0 or more is taken as built already and nothing happens.
// A texture handle of 0 or more is used as it is and no file is read;
// otherwise it becomes the texture of fileName, or 0 when that cannot be
// loaded, and the quad then draws untextured.
void makeTexturedQuad(int& list, int& texture, const char* fileName);

// The same into a list name that the caller has reserved already, for lists
// whose names must follow one another.
void compileTexturedQuad(int list, int& texture, const char* fileName);

struct Picture;

// The texture of a picture decoded ahead of its list (see PngDecodeThreads),
// with the wrap mode and filters of every picture of the game, or 0 for a
// picture that could not be read.
int uploadPictureTexture(const Picture& picture);
