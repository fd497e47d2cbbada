#include "render/TexturedQuad.h"

#include "platform/decoders/PngLoader.h"

#include <GL/gl.h>

// Without GL_CLAMP's border, linear filtering keeps a picture's edge colour
// all the way to its edge instead of fading it into black.
constexpr GLint PICTURE_WRAP = GL_CLAMP_TO_EDGE;

void makeTexturedQuad(int& list, int& texture, const char* fileName) {
    if (list >= 0) {
        return;
    }
    list = static_cast<int>(glGenLists(1));
    compileTexturedQuad(list, texture, fileName);
}

int uploadPictureTexture(const Picture& picture) {
    if (picture.channels == 0) {
        return 0;
    }
    return static_cast<int>(uploadPicture(picture, PICTURE_WRAP, GL_LINEAR, GL_LINEAR));
}

void compileTexturedQuad(int list, int& texture, const char* fileName) {
    if (texture < 0) {
        texture = static_cast<int>(pngBind(fileName, PICTURE_WRAP, GL_LINEAR, GL_LINEAR));
    }
    glNewList(static_cast<GLuint>(list), GL_COMPILE);
    if (texture >= 0) {
        glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(texture));
    }
    // Counter-clockwise from +z; t runs down the picture, whose top row the
    // loader puts at t = 0.
    glBegin(GL_QUADS);
    glNormal3f(0, 0, 1);
    glTexCoord2f(0, 1);
    glVertex3f(-0.5f, -0.5f, 0);
    glTexCoord2f(1, 1);
    glVertex3f(0.5f, -0.5f, 0);
    glTexCoord2f(1, 0);
    glVertex3f(0.5f, 0.5f, 0);
    glTexCoord2f(0, 0);
    glVertex3f(-0.5f, 0.5f, 0);
    glEnd();
    glEndList();
}
