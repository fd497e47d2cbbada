#include "app/GameLoader.h"

#include "app/GameState.h"
#include "platform/CrashExit.h"
#include "platform/EventLoop.h"
#include "platform/decoders/PngDecodeThreads.h"
#include "render/ScreenSet.h"
#include "render/SpriteSet.h"
#include "render/TextFont.h"
#include "sound/SoundBank.h"
#include "support/Geometry.h"

#include <cstdio>
#include <exception>
#include <new>

namespace {

constexpr const char* MUSIC_FILE = "./audio/backgroundmusic.mp3";
constexpr const char* FONT_FILE = "./fonts/PERPB.TTF";
constexpr unsigned FONT_SIZE = 96;

} // namespace

GameLoader* GameLoader::instance() {
    static GameLoader* loader = new GameLoader();
    return loader;
}

void GameLoader::loadStart() {
    if (titleFirst()) {
        // Nothing shows before the first frame, and the title is all that
        // frame needs: the rest is built once it shows, a piece at a time.
        ScreenSet::instance()->loadTitle();
        ScreenSet::instance()->setRect(FIELD_TOP, FIELD_RIGHT, FIELD_BOTTOM, FIELD_LEFT);
        piecesBuilt = 0;
        callWhenIdle(buildNextPiece);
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
}

int GameLoader::lastPieceFor(int state) {
    return state == STATE_TITLE          ? -1
           : state == STATE_INSTRUCTIONS ? INSTRUCTIONS_PIECE
                                         : LATE_PIECES - 1;
}

bool GameLoader::lacksPiecesFor(int state) const {
    return piecesBuilt <= lastPieceFor(state);
}

bool GameLoader::buildFor(int state) {
    return buildUpTo(lastPieceFor(state));
}

void GameLoader::buildNextPiece() {
    // A click may have had them built already.
    GameLoader* loader = instance();
    if (loader->piecesBuilt == LATE_PIECES || !loader->buildUpTo(loader->piecesBuilt)) {
        return;
    }
    if (loader->piecesBuilt < LATE_PIECES) {
        callWhenIdle(buildNextPiece);
    }
}

bool GameLoader::buildUpTo(int last) {
    // As when the loading fails before the first frame: one line, status 1.
    bool built = loadOrSayWhy([this, last] {
        while (piecesBuilt <= last) {
            buildPiece(piecesBuilt);
            ++piecesBuilt;
        }
    });
    if (!built) {
        leaveGame(1);
    }
    return built;
}

void GameLoader::buildPiece(int piece) {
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

void GameLoader::startMusic() {
    // Music that lands before the page opens the sound is started then.
    if (piecesBuilt < SOUND_PIECE) {
        return;
    }
    SoundBank::instance()->playMusic(MUSIC_FILE);
    if (GamePaused) {
        SoundBank::instance()->setPaused(true);
    }
}

bool loadOrSayWhy(const std::function<void()>& load) {
    setCrashStep("loading the game");
    try {
        load();
    } catch (const std::bad_alloc&) {
        std::fputs("zavrelle: not enough memory while loading the game\n", stderr);
        return false;
    } catch (const std::exception& error) {
        // A font that cannot be loaded is the one failure worth a word; any
        // other failure of the loading ends the same way, not in an abort.
        std::fprintf(stderr, "%s\n", error.what());
        return false;
    }
    setCrashStep("running");
    return true;
}
