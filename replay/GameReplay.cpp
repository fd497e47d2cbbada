#include "replay/GameReplay.h"

#include "app/Callbacks.h"
#include "app/FrameClock.h"
#include "app/GameState.h"
#include "platform/EventLoop.h"
#include "platform/SystemCursor.h"
#include "replay/WorldDigest.h"
#include "sound/SoundBank.h"

#include <GL/glut.h>
#include <cinttypes>
#include <cstdio>

namespace {

// Behind by more than this, the replay stops catching up and goes on from now.
constexpr std::uint32_t MAX_LAG_MS = 250;
constexpr int WAIT_STEP_MS = 1;
constexpr int PAUSED_WAIT_MS = 10;

std::uint32_t recordedClock() {
    return GameReplay::active->clockMs;
}

std::uint32_t glutMs() {
    return static_cast<std::uint32_t>(glutGet(GLUT_ELAPSED_TIME));
}

std::string hex(std::uint64_t value) {
    char text[17];
    std::snprintf(text, sizeof text, "%016" PRIx64, value);
    return text;
}

// Whether the next frame is due, by the recording's pace.
bool frameDue(const GameReplay& replay) {
    std::uint32_t gap = 0;
    return !replay.file.nextGap(gap) || glutMs() - replay.shownAtMs >= gap;
}

// Says how the replay went and ends it; in a page the caller then returns
// at once (platform/EventLoop.h).
void endWindowed(const GameReplay& replay) {
    std::printf("zavrelle: %s\n", replay.verdict().c_str());
    std::fflush(stdout);
    leaveGame(replay.exitStatus());
}

// Whether a held replay's window is seen again, as GLUT last reported it.
bool seenAgain(const GameReplay& replay) {
    return replay.held && FrameClock::instance()->shown;
}

void replayIdle() {
    GameReplay* replay = GameReplay::active;
    if (seenAgain(*replay)) {
        // The frame that the window system draws lifts the hold: a page out
        // of sight and an iconified window draw none.
        glutPostRedisplay();
    }
    if (!replay->plays()) {
        restIdleLoop(PAUSED_WAIT_MS);
        return;
    }
    if (frameDue(*replay)) {
        glutPostRedisplay();
    } else {
        restIdleLoop(WAIT_STEP_MS);
    }
}

void replayDisplay() {
    GameReplay* replay = GameReplay::active;
    if (seenAgain(*replay)) {
        replay->liftHold();
    }
    // A redraw the window system asks for between two frames waits for its turn.
    if (!replay->plays() || !frameDue(*replay)) {
        return;
    }
    std::uint32_t gap = 0;
    replay->file.nextGap(gap);
    // In the window the replay ends at the first difference: what follows
    // it is another game.
    if (!replay->playFrame(true) || replay->differs) {
        endWindowed(*replay);
        return;
    }
    replay->shownAtMs += gap;
    if (glutMs() - replay->shownAtMs > MAX_LAG_MS) {
        replay->shownAtMs = glutMs();
    }
}

} // namespace

GameReplay* GameReplay::active = nullptr;

bool GameReplay::load(const std::string& path, std::string& error) {
    auto* replay = new GameReplay();
    if (!replay->file.load(path, error)) {
        delete replay;
        return false;
    }
    active = replay;
    GameHook::active = replay;
    return true;
}

bool GameReplay::playerInput(const PlayerInput& input) {
    if (input.kind == PlayerInput::KEY && input.key == KEY_ESCAPE) {
        endWindowed(*this);
    } else if (input.kind == PlayerInput::KEY &&
               (input.key == KEY_PAUSE || input.key == KEY_PAUSE_CAPITAL)) {
        togglePlayback();
    }
    return false;
}

bool GameReplay::gamePauses() {
    holdPlayback();
    return false;
}

bool GameReplay::gameEnds() {
    return false;
}

bool GameReplay::pacesFrames() const {
    return true;
}

void GameReplay::takeWindow() {
    // The pointer is the player's: the recording brings the motions that the
    // game's warps came back as.
    allowPointerWarps(false);
    FrameClock::readMilliseconds = recordedClock;
    glutDisplayFunc(replayDisplay);
    glutIdleFunc(replayIdle);
    shownAtMs = glutMs();
}

void GameReplay::togglePlayback() {
    paused = !paused;
    goOnFromNow();
}

void GameReplay::holdPlayback() {
    held = true;
    SoundBank::instance()->setPaused(true);
}

void GameReplay::liftHold() {
    held = false;
    goOnFromNow();
}

// The time spent paused or held is no frame time: the next frame is due
// by its gap from now.
void GameReplay::goOnFromNow() {
    SoundBank::instance()->setPaused(!plays() || GamePaused);
    shownAtMs = glutMs();
}

bool GameReplay::plays() const {
    return !paused && !held;
}

int GameReplay::checkHeadless() {
    playHeadless();
    std::printf("zavrelle: %s\n", verdict().c_str());
    return exitStatus();
}

void GameReplay::playHeadless(std::uint32_t maxFrames) {
    active = this;
    GameHook::active = this;
    // There is no pointer to warp.
    allowPointerWarps(false);
    FrameClock::readMilliseconds = recordedClock;
    FrameClock* clock = FrameClock::instance();
    // A clock made earlier in the process goes on from its own time.
    clockMs = clock->previousMs;
    clock->startGame();
    while (frame < maxFrames && playFrame(false)) {
    }
    active = nullptr;
    GameHook::active = nullptr;
}

bool GameReplay::playFrame(bool windowed) {
    ReplayFile::Record record;
    while (file.next(record)) {
        switch (record.tag) {
        case ReplayFile::FRAME: {
            clockMs += record.count;
            FrameClock* clock = FrameClock::instance();
            if (windowed) {
                clock->display();
            } else {
                clock->step();
            }
            ++frame;
            if (file.peek(record) && record.tag == ReplayFile::CHECK) {
                file.next(record);
                compare(record.digest);
            }
            return true;
        }
        case ReplayFile::CHECK:
            compare(record.digest);
            break;
        case ReplayFile::END:
            compare(record.digest);
            over = true;
            return false;
        default:
            // The recording holds the game's own pointer positions: they go
            // to the game as they are, past the page's pointer, and with no
            // call to GLUT, which a check without a window does not have.
            playInput(record);
            break;
        }
    }
    // A recording that stops without its end: the game was cut off.
    digest = worldDigest();
    over = true;
    return false;
}

void GameReplay::compare(std::uint64_t recorded) {
    digest = worldDigest();
    if (digest != recorded && !differs) {
        differs = true;
        differsAt = frame;
        differentDigest = digest;
        expected = recorded;
    }
}

std::string GameReplay::verdict() const {
    if (differs) {
        return "the replay differs at frame " + std::to_string(differsAt) + " (digest " +
               hex(differentDigest) + ", recorded " + hex(expected) + "; final digest " +
               hex(digest) + ")";
    }
    if (!over) {
        return "the replay stopped at frame " + std::to_string(frame) + " of " +
               std::to_string(file.frameCount) + ", matching so far (digest " + hex(worldDigest()) +
               ")";
    }
    if (file.cutAt != 0) {
        return "the replay matched up to frame " + std::to_string(frame) +
               ", where the recording is cut short at byte " + std::to_string(file.cutAt) +
               " (digest " + hex(digest) + ")";
    }
    if (!file.finished) {
        return "the replay matched up to frame " + std::to_string(frame) +
               ", where the recording stops without its end (digest " + hex(digest) + ")";
    }
    return "the replay matched (digest " + hex(digest) + ", " + std::to_string(frame) +
           " frames, " + std::to_string(file.checkCount) + " checks)";
}

int GameReplay::exitStatus() const {
    if (differs) {
        return 1;
    }
    return over && !file.finished ? CUT_MATCH : 0;
}
