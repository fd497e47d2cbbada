#pragma once

// Included first into every game source of the web build (the compiler's
// -include): the GL calls the browser lacks, or gets wrong, go to the
// game's own layer (platform/web/GlLayer) instead. Nothing here is used by
// the other builds.

#include <GL/gl.h>

extern "C" {
GLuint zavrelleGenLists(GLsizei range);
void zavrelleNewList(GLuint list, GLenum mode);
void zavrelleEndList();
void zavrelleCallList(GLuint list);
void zavrelleCallLists(GLsizei n, GLenum type, const GLvoid* lists);
void zavrelleListBase(GLuint base);
void zavrelleBindTexture(GLenum target, GLuint texture);
void zavrelleBegin(GLenum mode);
void zavrelleEnd();
void zavrelleVertex2f(GLfloat x, GLfloat y);
void zavrelleVertex3f(GLfloat x, GLfloat y, GLfloat z);
void zavrelleTexCoord2f(GLfloat s, GLfloat t);
void zavrelleNormal3f(GLfloat x, GLfloat y, GLfloat z);
void zavrelleColor4f(GLfloat r, GLfloat g, GLfloat b, GLfloat a);
void zavrellePushMatrix();
void zavrellePopMatrix();
void zavrelleTranslatef(GLfloat x, GLfloat y, GLfloat z);
void zavrelleRotatef(GLfloat angle, GLfloat x, GLfloat y, GLfloat z);
void zavrelleScalef(GLfloat x, GLfloat y, GLfloat z);
void zavrelleEnable(GLenum cap);
void zavrelleDisable(GLenum cap);
GLboolean zavrelleIsEnabled(GLenum cap);
void zavrelleMatrixMode(GLenum mode);
void zavrellePixelStorei(GLenum name, GLint value);
void zavrelleTexParameteri(GLenum target, GLenum name, GLint value);
void zavrellePushAttrib(GLbitfield mask);
void zavrellePopAttrib();
void zavrellePushClientAttrib(GLbitfield mask);
void zavrellePopClientAttrib();
void zavrelleShadeModel(GLenum mode);
void zavrellePolygonMode(GLenum face, GLenum mode);
void zavrelleHint(GLenum target, GLenum mode);
}

#define glGenLists zavrelleGenLists
#define glNewList zavrelleNewList
#define glEndList zavrelleEndList
#define glCallList zavrelleCallList
#define glCallLists zavrelleCallLists
#define glListBase zavrelleListBase
#define glBindTexture zavrelleBindTexture
#define glBegin zavrelleBegin
#define glEnd zavrelleEnd
#define glVertex2f zavrelleVertex2f
#define glVertex3f zavrelleVertex3f
#define glTexCoord2f zavrelleTexCoord2f
#define glNormal3f zavrelleNormal3f
#define glColor4f zavrelleColor4f
#define glPushMatrix zavrellePushMatrix
#define glPopMatrix zavrellePopMatrix
#define glTranslatef zavrelleTranslatef
#define glRotatef zavrelleRotatef
#define glScalef zavrelleScalef
#define glEnable zavrelleEnable
#define glDisable zavrelleDisable
#define glIsEnabled zavrelleIsEnabled
#define glMatrixMode zavrelleMatrixMode
#define glPixelStorei zavrellePixelStorei
#define glTexParameteri zavrelleTexParameteri
#define glPushAttrib zavrellePushAttrib
#define glPopAttrib zavrellePopAttrib
#define glPushClientAttrib zavrellePushClientAttrib
#define glPopClientAttrib zavrellePopClientAttrib
#define glShadeModel zavrelleShadeModel
#define glPolygonMode zavrellePolygonMode
#define glHint zavrelleHint
