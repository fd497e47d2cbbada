#include "app/FrameClock.h"

#include "app/GameState.h"
#include "platform/CrashExit.h"
#include "platform/EventLoop.h"
#include "platform/decoders/PngDecodeThreads.h"
#include "render/Camera.h"
#include "render/ScreenSet.h"
#include "render/SpriteSet.h"
#include "render/StatusDisplay.h"
#include "render/TextFont.h"
#include "sound/SoundBank.h"
#include "support/Geometry.h"
#include "world/Blower.h"
#include "world/BuggySwarm.h"
#include "world/DesireList.h"
#include "world/WorldObjects.h"

#include <GL/glut.h>
#include <cstdio>
#include <exception>
#include <new>

namespace {

constexpr const char* MUSIC_FILE = "./audio/backgroundmusic.mp3";
constexpr const char* FONT_FILE = "./fonts/PERPB.TTF";
constexpr unsigned FONT_SIZE = 96;

std::uint32_t glutMilliseconds() {
    return static_cast<std::uint32_t>(glutGet(GLUT_ELAPSED_TIME));
}

void clearBuffers() {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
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

    if (titleFirst()) {
        // Nothing shows before the first frame, and the title is all that
        // frame needs: the rest is built once it shows, a piece at a time.
        ScreenSet::instance()->loadTitle();
        ScreenSet::instance()->setRect(FIELD_TOP, FIELD_RIGHT, FIELD_BOTTOM, FIELD_LEFT);
        piecesBuilt = 0;
        callWhenIdle(buildNextPiece);
        startGame();
        return;
    }
    // The sprites' files are read while the screens are made and the sound
    // starts; their textures still come after the screens'.
    PngDecodeThreads spriteReads(SpriteSet::files());
    ScreenSet::instance()->load();
    ScreenSet::instance()->setRect(FIELD_TOP, FIELD_RIGHT, FIELD_BOTTOM, FIELD_LEFT);
    SoundBank::instance()->init();
    startMusic();
    spriteSet = new (std::nothrow) SpriteSet(spriteReads);
    TextFont::instance()->init(FONT_FILE, FONT_SIZE);
    startGame();
}

void FrameClock::startGame() {
    GameState = STATE_TITLE;
    blower.moveTo(0, 0);
    initialised = true;
}

void FrameClock::buildNextPiece() {
    // A click may have had them built already.
    FrameClock* clock = instance();
    if (clock->piecesBuilt == LATE_PIECES || !clock->buildUpTo(clock->piecesBuilt)) {
        return;
    }
    if (clock->piecesBuilt < LATE_PIECES) {
        callWhenIdle(buildNextPiece);
    }
}

bool FrameClock::buildUpTo(int last) {
    // As when the loading fails before the first frame: one line, status 1.
    setCrashStep("loading the game");
    try {
        while (piecesBuilt <= last) {
            buildPiece(piecesBuilt);
            ++piecesBuilt;
        }
    } catch (const std::bad_alloc&) {
        std::fputs("zavrelle: not enough memory while loading the game\n", stderr);
        leaveGame(1);
        return false;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        leaveGame(1);
        return false;
    }
    setCrashStep("running");
    return true;
}

void FrameClock::buildPiece(int piece) {
    switch (piece) {
    case INSTRUCTIONS_PIECE:
        ScreenSet::instance()->loadInstructions();
        break;
    case SOUND_PIECE:
        SoundBank::instance()->init();
        startMusic();
        break;
    case BACKGROUND_PIECE:
        ScreenSet::instance()->load();
        break;
    case SPRITES_PIECE:
        spriteSet = new (std::nothrow) SpriteSet();
        break;
    default:
        TextFont::instance()->init(FONT_FILE, FONT_SIZE);
        break;
    }
}

void FrameClock::startMusic() {
    // Music that lands before the page opens the sound is started then.
    if (piecesBuilt < SOUND_PIECE) {
        return;
    }
    SoundBank::instance()->playMusic(MUSIC_FILE);
    if (GamePaused) {
        SoundBank::instance()->setPaused(true);
    }
}

void FrameClock::tick() {
    currentMs = readMilliseconds();
    // Unsigned subtraction, so a wrap of the counter still gives the small true gap.
    std::uint32_t gap = currentMs - previousMs;
    gapMs = gap;
    frameStep = gap * 0.001;
    if (frameStep > MAX_FRAME_STEP) {
        frameStep = MAX_FRAME_STEP;
        if (!headless) {
            clearBuffers();
        }
    }
    previousMs = currentMs;
}

void FrameClock::update() {
    float dt = static_cast<float>(frameStep);
    buggySwarm.update(dt);
    blower.update(dt);
    desireList.update(dt);
}

void FrameClock::display() {
    // What a page left for after its title and this frame shows is built
    // first; the time that takes is no frame time.
    int wanted = GameState == STATE_TITLE          ? -1
                 : GameState == STATE_INSTRUCTIONS ? INSTRUCTIONS_PIECE
                                                   : LATE_PIECES - 1;
    if (piecesBuilt <= wanted) {
        // A replay's clock stands still while it builds, and the frame then
        // measures the recorded gap whenever the replay builds its pieces.
        std::uint32_t began = readMilliseconds();
        if (!buildUpTo(wanted)) {
            return;
        }
        previousMs += readMilliseconds() - began;
    }
    glPushMatrix();
    tick();
    switch (GameState) {
    case STATE_TITLE:
        clearBuffers();
        ScreenSet::instance()->drawTitle();
        break;
    case STATE_INSTRUCTIONS:
        clearBuffers();
        ScreenSet::instance()->drawInstructions();
        break;
    case STATE_PLAYING:
        playFrame();
        break;
    default:
        // Won or lost: the world goes on behind the end text.
        clearBuffers();
        playFrame();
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

void FrameClock::playFrame() {
    stepWorld();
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
}
