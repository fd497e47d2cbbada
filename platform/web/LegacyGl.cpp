// The web build's GL entry points of platform/web/LegacyGl.h, over one
// GlLayer on the browser's GL. This file alone sees the real calls.

#include "platform/web/GlLayer.h"

#include <GL/gl.h>

namespace {

void vertex3(float x, float y, float z) {
    glVertex3f(x, y, z);
}

void pixelStore(unsigned name, int value) {
    glPixelStorei(name, value);
}

const GlTarget BROWSER_GL = {
    glBindTexture, glBegin,      glEnd,       vertex3,      glTexCoord2f,
    glColor4f,     glPushMatrix, glPopMatrix, glTranslatef, glRotatef,
    glScalef,      glEnable,     glDisable,   glMatrixMode, pixelStore,
};

GlLayer& layer() {
    static GlLayer gl(BROWSER_GL);
    return gl;
}

} // namespace

extern "C" {

GLuint zavrelleGenLists(GLsizei range) {
    return layer().genLists(range);
}

void zavrelleNewList(GLuint list, GLenum mode) {
    layer().newList(list, mode);
}

void zavrelleEndList() {
    layer().endList();
}

void zavrelleCallList(GLuint list) {
    layer().callList(list);
}

void zavrelleCallLists(GLsizei n, GLenum type, const GLvoid* lists) {
    layer().callLists(n, type, lists);
}

void zavrelleListBase(GLuint base) {
    layer().listBase(base);
}

void zavrelleBindTexture(GLenum target, GLuint texture) {
    layer().bindTexture(target, texture);
}

void zavrelleBegin(GLenum mode) {
    layer().begin(mode);
}

void zavrelleEnd() {
    layer().end();
}

void zavrelleVertex2f(GLfloat x, GLfloat y) {
    layer().vertex(x, y, 0);
}

void zavrelleVertex3f(GLfloat x, GLfloat y, GLfloat z) {
    layer().vertex(x, y, z);
}

void zavrelleTexCoord2f(GLfloat s, GLfloat t) {
    layer().texCoord(s, t);
}

// The game draws unlit: a normal would only break its quads.
void zavrelleNormal3f(GLfloat, GLfloat, GLfloat) {}

void zavrelleColor4f(GLfloat r, GLfloat g, GLfloat b, GLfloat a) {
    layer().color(r, g, b, a);
}

void zavrellePushMatrix() {
    layer().pushMatrix();
}

void zavrellePopMatrix() {
    layer().popMatrix();
}

void zavrelleTranslatef(GLfloat x, GLfloat y, GLfloat z) {
    layer().translate(x, y, z);
}

void zavrelleRotatef(GLfloat angle, GLfloat x, GLfloat y, GLfloat z) {
    layer().rotate(angle, x, y, z);
}

void zavrelleScalef(GLfloat x, GLfloat y, GLfloat z) {
    layer().scale(x, y, z);
}

void zavrelleEnable(GLenum cap) {
    layer().enable(cap);
}

void zavrelleDisable(GLenum cap) {
    layer().disable(cap);
}

GLboolean zavrelleIsEnabled(GLenum cap) {
    if (GlAttributes::index(cap) >= 0) {
        return layer().isEnabled(cap) ? GL_TRUE : GL_FALSE;
    }
    return glIsEnabled(cap);
}

void zavrelleMatrixMode(GLenum mode) {
    layer().matrixMode(mode);
}

void zavrellePixelStorei(GLenum name, GLint value) {
    layer().pixelStore(name, value);
}

void zavrelleTexParameteri(GLenum target, GLenum name, GLint value) {
    // WebGL 1 has no last mipmap level; every level is uploaded anyway.
    if (name != GL_TEXTURE_MAX_LEVEL) {
        glTexParameteri(target, name, value);
    }
}

void zavrellePushAttrib(GLbitfield mask) {
    layer().pushAttrib(mask);
}

void zavrellePopAttrib() {
    layer().popAttrib();
}

void zavrellePushClientAttrib(GLbitfield mask) {
    layer().pushClientAttrib(mask);
}

void zavrellePopClientAttrib() {
    layer().popClientAttrib();
}

// WebGL draws filled polygons with perspective-correct textures and keeps
// no shading model: these settings are what it does already.
void zavrelleShadeModel(GLenum) {}

void zavrellePolygonMode(GLenum, GLenum) {}

void zavrelleHint(GLenum, GLenum) {}
}
