#include "render/SpriteSet.h"

#include "render/PngLoader.h"
#include "render/TexturedQuad.h"

#include <GL/gl.h>
#include <vector>

SpriteSet* spriteSet = nullptr;

namespace {

constexpr const char* DESIRE1_FILE = "./images/desire1.png";
constexpr const char* DESIRE2_FILE = "./images/desire2.png";
constexpr const char* BUGGY_FILES[] = {"./images/wbuggy0.png", "./images/wbuggy1.png",
                                       "./images/wbuggy2.png"};
constexpr const char* BLOWER_FILE = "./images/blower.png";

} // namespace

SpriteSet::SpriteSet() {
    // The six files are read side by side; their textures and lists are
    // made afterwards, here and in the order of the fields.
    std::vector<Picture> pictures = decodeTogether(
        {DESIRE1_FILE, DESIRE2_FILE, BUGGY_FILES[0], BUGGY_FILES[1], BUGGY_FILES[2], BLOWER_FILE});
    int texture = pictureTexture(pictures[0]);
    makeTexturedQuad(desire1, texture, DESIRE1_FILE);
    texture = pictureTexture(pictures[1]);
    makeTexturedQuad(desire2, texture, DESIRE2_FILE);

    // The walk cycle steps from frame to frame by adding one to the list
    // name, so the three frames are reserved together.
    buggy0 = static_cast<int>(glGenLists(3));
    buggy1 = buggy0 + 1;
    buggy2 = buggy0 + 2;
    const int frames[] = {buggy0, buggy1, buggy2};
    for (int i = 0; i < 3; ++i) {
        texture = pictureTexture(pictures[2 + i]);
        compileTexturedQuad(frames[i], texture, BUGGY_FILES[i]);
    }

    texture = pictureTexture(pictures[5]);
    makeTexturedQuad(blower, texture, BLOWER_FILE);
}
