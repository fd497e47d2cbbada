#include "render/ScreenSet.h"

#include "platform/decoders/PngDecodeThreads.h"
#include "render/TexturedQuad.h"

#include <GL/gl.h>
#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr const char* BACKGROUND_FILE = "./images/background.png";
constexpr const char* TITLE_FILE = "./images/titlescreen.png";
constexpr const char* INSTRUCTIONS_FILE = "./images/instructions.png";

void opaqueWhite() {
    glColor4f(1, 1, 1, 1);
}

} // namespace

void ScreenSet::enablePlayState() {
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_ALPHA_TEST);
    glAlphaFunc(GL_GREATER, 0);
    opaqueWhite();
}

ScreenSet* ScreenSet::instance() {
    static ScreenSet* screens = new ScreenSet();
    return screens;
}

void ScreenSet::load() {
    loadLists({&backgroundList, &titleList, &instructionsList});
}

void ScreenSet::loadTitle() {
    loadLists({&titleList});
}

void ScreenSet::loadInstructions() {
    loadLists({&instructionsList});
}

void ScreenSet::loadLists(const std::vector<int*>& lists) {
    const int* fields[] = {&backgroundList, &titleList, &instructionsList};
    const char* files[] = {BACKGROUND_FILE, TITLE_FILE, INSTRUCTIONS_FILE};
    // The pictures still wanted are read side by side; their textures and
    // lists are made here, in the order asked, each as soon as its file is read.
    std::vector<int*> unbuilt;
    std::vector<const char*> wanted;
    for (int* list : lists) {
        if (*list < 0) {
            unbuilt.push_back(list);
            wanted.push_back(files[std::find(fields, fields + 3, list) - fields]);
        }
    }
    PngDecodeThreads reads(wanted);
    for (std::size_t i = 0; i < unbuilt.size(); ++i) {
        Picture picture = reads.take(i);
        // Unread, it draws as a white quad: opaque too.
        if (unbuilt[i] == &backgroundList) {
            backgroundOpaque = picture.channels != 4;
        }
        int texture = uploadPictureTexture(picture);
        makeTexturedQuad(*unbuilt[i], texture, wanted[i]);
    }
}

void ScreenSet::setRect(double newTop, double newRight, double newBottom, double newLeft) {
    top = newTop;
    right = newRight;
    bottom = newBottom;
    left = newLeft;
}

void ScreenSet::place(int list) const {
    glPushMatrix();
    glTranslatef(static_cast<float>((left + right) / 2), static_cast<float>((bottom + top) / 2), 0);
    // Whole units only: a fractional rectangle is drawn truncated towards zero.
    double width = std::fabs(std::trunc(left - right));
    double height = std::fabs(std::trunc(top - bottom));
    glScalef(static_cast<float>(width), static_cast<float>(height), 1);
    glCallList(static_cast<GLuint>(list));
    glPopMatrix();
}

void ScreenSet::drawBackground() {
    glEnable(GL_TEXTURE_2D);
    opaqueWhite();
    if (backgroundOpaque) {
        // Blending and the alpha test leave every pixel of an opaque picture
        // as it is, and the depth test passes everything in the plane of the
        // field, yet each costs the driver work per pixel of the whole
        // window: the play state goes on once the picture is down.
        GLboolean depthTest = glIsEnabled(GL_DEPTH_TEST);
        glDisable(GL_BLEND);
        glDisable(GL_ALPHA_TEST);
        glDisable(GL_DEPTH_TEST);
        place(backgroundList);
        if (depthTest) {
            glEnable(GL_DEPTH_TEST);
        }
        enablePlayState();
    } else {
        enablePlayState();
        place(backgroundList);
    }
    opaqueWhite();
}

void ScreenSet::drawTitle() {
    drawAlone(titleList);
}

void ScreenSet::drawInstructions() {
    drawAlone(instructionsList);
}

// Blending and the alpha test are left as found: before the first play frame
// both are off, so these pictures show opaque whatever their alpha holds.
void ScreenSet::drawAlone(int list) const {
    glEnable(GL_TEXTURE_2D);
    opaqueWhite();
    place(list);
    glDisable(GL_TEXTURE_2D);
    opaqueWhite();
}
