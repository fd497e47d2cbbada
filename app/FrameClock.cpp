#include "app/FrameClock.h"

#include "app/GameHook.h"
#include "app/GameLoader.h"
#include "app/GameState.h"
#include "render/Camera.h"
#include "render/ScreenSet.h"
#include "render/SpriteSet.h"
#include "render/StatusDisplay.h"
#include "sound/SoundBank.h"
#include "world/Blower.h"
#include "world/BuggySwarm.h"
#include "world/DesireList.h"
#include "world/WorldObjects.h"

#include <GL/glut.h>

namespace {

std::uint32_t glutMilliseconds() {
    return static_cast<std::uint32_t>(glutGet(GLUT_ELAPSED_TIME));
}

void clearBuffers() {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

// A frame longer than the longest step: the world takes that step alone.
bool stalls(std::uint32_t gapMs) {
    return gapMs * 0.001 > FrameClock::MAX_FRAME_STEP;
}

} // namespace

FrameClock* FrameClock::clock = nullptr;
std::uint32_t (*FrameClock::readMilliseconds)() = glutMilliseconds;

FrameClock::FrameClock() : previousMs(readMilliseconds()) {}

FrameClock* FrameClock::instance() {
    if (clock == nullptr) {
        clock = new FrameClock();
    }
    return clock;
}

void FrameClock::shutdown() {
    delete clock;
    clock = nullptr;
    delete spriteSet;
    spriteSet = nullptr;
}

void FrameClock::init() {
    glShadeModel(GL_FLAT);
    glPolygonMode(GL_FRONT, GL_FILL);
    glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CCW);
    glCullFace(GL_BACK);
    glClearDepth(1.0);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_DEPTH_TEST);
    glClearColor(1, 1, 1, 1);
    GameLoader::instance()->loadStart();
    startGame();
}

void FrameClock::startGame() {
    GameState = STATE_TITLE;
    blower.moveTo(0, 0);
    initialised = true;
}

std::uint32_t FrameClock::tick() {
    currentMs = readMilliseconds();
    // Unsigned subtraction, so a wrap of the counter still gives the small true gap.
    std::uint32_t gap = currentMs - previousMs;
    frameStep = stalls(gap) ? MAX_FRAME_STEP : gap * 0.001;
    previousMs = currentMs;
    return gap;
}

void FrameClock::update() {
    float dt = static_cast<float>(frameStep);
    buggySwarm.update(dt);
    blower.update(dt);
    desireList.update(dt);
}

std::uint32_t FrameClock::step() {
    std::uint32_t gap = tick();
    stepWorld();
    if (GameHook::active != nullptr) {
        GameHook::active->frameStepped(gap);
    }
    return gap;
}

void FrameClock::startFrame() {
    if (stalls(step()) || freshPicture) {
        clearBuffers();
    }
    freshPicture = false;
}

void FrameClock::display() {
    GameLoader* loader = GameLoader::instance();
    if (loader->lacksPiecesFor(GameState)) {
        // The time the building takes is no frame time: the frame measures
        // the gap before it, wherever the pieces were built.
        std::uint32_t began = readMilliseconds();
        if (!loader->buildFor(GameState)) {
            return;
        }
        previousMs += readMilliseconds() - began;
    }
    // What the frame shows is chosen before its step, which may end play.
    int showing = GameState;
    glPushMatrix();
    startFrame();
    switch (showing) {
    case STATE_TITLE:
        clearBuffers();
        ScreenSet::instance()->drawTitle();
        break;
    case STATE_INSTRUCTIONS:
        clearBuffers();
        ScreenSet::instance()->drawInstructions();
        break;
    case STATE_PLAYING:
        drawField();
        break;
    default:
        // Won or lost: the world goes on behind the end text.
        clearBuffers();
        drawField();
        break;
    }
    glutSwapBuffers();
    glPopMatrix();
}

void FrameClock::stepWorld() {
    bool inPlay = GameState != STATE_TITLE && GameState != STATE_INSTRUCTIONS;
    if (inPlay && initialised && !GamePaused) {
        update();
    }
}

void FrameClock::drawField() {
    Camera::instance()->applyView();
    ScreenSet::instance()->drawBackground();
    desireList.draw();
    buggySwarm.draw();
    blower.draw();
    statusDisplay.draw(static_cast<float>(frameStep));
}

void FrameClock::togglePause() {
    if (GameState == STATE_TITLE || GameState == STATE_INSTRUCTIONS) {
        return;
    }
    GamePaused = !GamePaused;
    SoundBank::instance()->setPaused(GamePaused);
    if (!GamePaused) {
        // The time spent paused is no frame time: the next frame measures from now.
        previousMs = readMilliseconds();
    }
}

bool FrameClock::wantsFrames() const {
    bool still = GameState == STATE_TITLE || GameState == STATE_INSTRUCTIONS || GamePaused;
    return shown && !still;
}

void FrameClock::pictureChanged() {
    previousMs = readMilliseconds();
    freshPicture = true;
}
