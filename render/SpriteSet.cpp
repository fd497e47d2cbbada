#include "render/SpriteSet.h"

#include "platform/decoders/PngDecodeThreads.h"
#include "render/TexturedQuad.h"

#include <GL/gl.h>

SpriteSet* spriteSet = nullptr;

namespace {

// The fields' files, in the order of the fields.
enum File { DESIRE1, DESIRE2, BUGGY0, BUGGY1, BUGGY2, BLOWER };

} // namespace

std::vector<const char*> SpriteSet::files() {
    return {"./images/desire1.png", "./images/desire2.png", "./images/wbuggy0.png",
            "./images/wbuggy1.png", "./images/wbuggy2.png", "./images/blower.png"};
}

SpriteSet::SpriteSet() {
    PngDecodeThreads reads(files());
    build(reads);
}

SpriteSet::SpriteSet(PngDecodeThreads& reads) {
    build(reads);
}

// The textures and lists are made here, on the GL thread, in the order of
// the fields, whichever file was read first.
void SpriteSet::build(PngDecodeThreads& reads) {
    const std::vector<const char*> names = files();
    int texture = uploadPictureTexture(reads.take(DESIRE1));
    makeTexturedQuad(desire1, texture, names[DESIRE1]);
    texture = uploadPictureTexture(reads.take(DESIRE2));
    makeTexturedQuad(desire2, texture, names[DESIRE2]);

    // The walk cycle steps from frame to frame by adding one to the list
    // name, so the three frames are reserved together.
    buggy0 = static_cast<int>(glGenLists(3));
    buggy1 = buggy0 + 1;
    buggy2 = buggy0 + 2;
    const int frames[] = {buggy0, buggy1, buggy2};
    for (int i = 0; i < 3; ++i) {
        texture = uploadPictureTexture(reads.take(BUGGY0 + i));
        compileTexturedQuad(frames[i], texture, names[BUGGY0 + i]);
    }

    texture = uploadPictureTexture(reads.take(BLOWER));
    makeTexturedQuad(blower, texture, names[BLOWER]);
}
