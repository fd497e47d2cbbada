#include "replay/GameRecorder.h"

#include "platform/EventLoop.h"
#include "platform/RecordingFile.h"
#include "replay/ReplayFile.h"
#include "replay/WorldDigest.h"
#include "support/PrintableText.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

void finishAtExit() {
    GameRecorder* recorder = GameRecorder::active;
    if (recorder != nullptr && !recorder->finish()) {
        // A way out that is no ordinary end of the game (the window closed)
        // exits with 0; the status must still say that the recording failed.
        std::fflush(nullptr);
        std::_Exit(GameRecorder::RECORDING_FAILED);
    }
}

} // namespace

GameRecorder* GameRecorder::active = nullptr;

bool GameRecorder::start(const std::string& path, bool replace, std::uint32_t seed,
                         std::string& error) {
    int opened = createRecordingFile(path.c_str(), replace, error);
    if (opened < 0) {
        return false;
    }
    active = new GameRecorder();
    active->file = opened;
    active->path = path;
    active->write(ReplayFile::header(ReplayFile::RULES_VERSION, seed));
    GameHook::active = active;
    // Registered after the world's objects were built, so it runs before
    // they are destroyed: the end's digest still finds them.
    std::atexit(finishAtExit);
    return true;
}

bool GameRecorder::playerInput(const PlayerInput& input) {
    // Every button counts, the wheel's and the side buttons' too: a release
    // of any of them ends a turn.
    if (input.kind != PlayerInput::BUTTON ||
        (input.button >= 0 && input.button <= ReplayFile::MAX_BUTTON)) {
        if (file >= 0 && events == ReplayFile::MAX_EVENTS) {
            stop("it holds as many input events as a recording may");
            return true;
        }
        ++events;
        write(ReplayFile::event(input));
    }
    return true;
}

void GameRecorder::frameStepped(std::uint32_t gapMs) {
    // What the recorder writes, the replay must take: at the reader's bound
    // the recording stops, and plays back up to there.
    if (file >= 0 && frames == ReplayFile::MAX_FRAMES) {
        stop("it holds as many frames as a recording may");
        return;
    }
    std::string records = ReplayFile::frame(gapMs);
    ++frames;
    if (frames % ReplayFile::CHECK_INTERVAL == 0) {
        records += ReplayFile::check(worldDigest());
    }
    write(records);
}

bool GameRecorder::gameEnds() {
    if (finish()) {
        return true;
    }
    leaveGame(RECORDING_FAILED);
    return false;
}

void GameRecorder::write(const std::string& record) {
    // One write of whole records, through no buffer: a game killed between
    // two writes leaves none of them cut.
    std::size_t done = 0;
    while (file >= 0 && done < record.size()) {
        long long wrote = writeToRecordingFile(file, record.data() + done, record.size() - done);
        if (wrote <= 0) {
            stop(wrote < 0 ? std::strerror(errno) : "nothing could be written");
            return;
        }
        done += static_cast<std::size_t>(wrote);
    }
}

void GameRecorder::stop(const std::string& why) {
    // The game goes on unrecorded; what was written plays up to its last
    // whole frame.
    std::fprintf(stderr, "zavrelle: %s: the recording stopped: %s\n", printable(path).c_str(),
                 why.c_str());
    if (file >= 0) {
        closeRecordingFile(file);
    }
    file = -1;
    failed = true;
}

bool GameRecorder::finish() {
    if (file >= 0) {
        write(ReplayFile::end(frames, worldDigest()));
    }
    int closing = file;
    file = -1;
    if (closing >= 0 && !closeRecordingFile(closing)) {
        stop(std::strerror(errno));
    }
    if (GameHook::active == this) {
        GameHook::active = nullptr;
    }
    return !failed;
}
