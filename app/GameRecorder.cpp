#include "app/GameRecorder.h"

#include "app/Callbacks.h"
#include "app/FrameClock.h"
#include "app/ReplayFile.h"
#include "app/WorldDigest.h"
#include "platform/SystemCursor.h"

#include <GL/glut.h>
#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace {

void recordDisplay() {
    onDisplay();
    // The gap the frame's tick measured, without the time a page took to
    // build what the frame needed: the replay may build it at another time.
    GameRecorder::active->frame(FrameClock::instance()->gapMs);
}

// The recording holds where the game's pointer is, which in a page is not
// where GLUT reports the event (platform/SystemCursor.h): the same
// positions then play back on every platform.
void recordMotion(int x, int y) {
    eventPointer(x, y);
    GameRecorder::active->write(ReplayFile::motion(ReplayFile::DRAG, x, y));
    onMotion(x, y);
}

void recordPassiveMotion(int x, int y) {
    eventPointer(x, y);
    GameRecorder::active->write(ReplayFile::motion(ReplayFile::MOVE, x, y));
    onPassiveMotion(x, y);
}

void recordMouse(int button, int state, int x, int y) {
    eventPointer(x, y);
    // Every button counts, the wheel's and the side buttons' too: a release
    // of any of them ends a turn.
    if (button >= 0 && button <= ReplayFile::MAX_BUTTON) {
        GameRecorder::active->write(ReplayFile::buttonEvent(button, state == GLUT_UP, x, y));
    }
    onMouse(button, state, x, y);
}

void recordKeyboard(unsigned char key, int x, int y) {
    GameRecorder::active->write(ReplayFile::keyEvent(key));
    onKeyboard(key, x, y);
}

void finishAtExit() {
    if (GameRecorder::active != nullptr) {
        GameRecorder::active->finish();
    }
}

} // namespace

GameRecorder* GameRecorder::active = nullptr;

bool GameRecorder::start(const std::string& path, std::uint32_t seed, std::string& error) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        error = std::strerror(errno);
        return false;
    }
    active = new GameRecorder();
    active->out = file;
    active->path = path;
    active->write(ReplayFile::header(ZAVRELLE_VERSION, seed));
    std::fflush(file);
    // Registered after the world's objects were built, so it runs before
    // they are destroyed: the end's digest still finds them.
    std::atexit(finishAtExit);
    return true;
}

void GameRecorder::registerCallbacks() {
    glutDisplayFunc(recordDisplay);
    glutMotionFunc(recordMotion);
    glutPassiveMotionFunc(recordPassiveMotion);
    glutMouseFunc(recordMouse);
    glutKeyboardFunc(recordKeyboard);
}

void GameRecorder::write(const std::string& record) {
    if (out == nullptr) {
        return;
    }
    if (std::fwrite(record.data(), 1, record.size(), out) != record.size()) {
        // The game goes on unrecorded; what was written stays a whole recording.
        std::fprintf(stderr, "zavrelle: %s: the recording stopped: %s\n", path.c_str(),
                     std::strerror(errno));
        std::fclose(out);
        out = nullptr;
    }
}

void GameRecorder::frame(std::uint32_t gapMs) {
    write(ReplayFile::frame(gapMs));
    ++frames;
    if (frames % ReplayFile::CHECK_INTERVAL == 0) {
        write(ReplayFile::check(worldDigest()));
    }
    // Whole frames reach the disk, so a game that ends without a word
    // leaves a recording that plays up to its last frame. A page keeps the
    // file in its own memory and offers it only once the game has ended:
    // there a flush would be a copy a frame that nobody reads.
#ifndef __EMSCRIPTEN__
    if (out != nullptr) {
        std::fflush(out);
    }
#endif
}

void GameRecorder::finish() {
    write(ReplayFile::end(frames, worldDigest()));
    if (out != nullptr) {
        std::fclose(out);
        out = nullptr;
    }
}
