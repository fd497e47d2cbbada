/*
 * Queries the GL texture limit, giving 0 if GL writes nothing.
 */
#include "platform/decoders/TextureLimit.h"

GLint largestTextureSide() {
    GLint largest = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &largest);
    return largest;
}
