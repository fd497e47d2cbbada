#include "replay/GameRecorder.h"

#include "platform/EventLoop.h"
#include "replay/ReplayFile.h"
#include "replay/WorldDigest.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace {

void finishAtExit() {
    if (GameRecorder::active != nullptr) {
        GameRecorder::active->finish();
    }
}

} // namespace

GameRecorder* GameRecorder::active = nullptr;

bool GameRecorder::start(const std::string& path, std::uint32_t seed, std::string& error) {
    return startAs(ReplayFile::RULES_VERSION, path, seed, error);
}

bool GameRecorder::startAs(const std::string& gameVersion, const std::string& path,
                           std::uint32_t seed, std::string& error) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        error = std::strerror(errno);
        return false;
    }
    active = new GameRecorder();
    active->out = file;
    active->path = path;
    active->write(ReplayFile::header(gameVersion, seed));
    std::fflush(file);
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
        write(ReplayFile::event(input));
    }
    return true;
}

void GameRecorder::frameStepped(std::uint32_t gapMs) {
    write(ReplayFile::frame(gapMs));
    ++frames;
    if (frames % ReplayFile::CHECK_INTERVAL == 0) {
        write(ReplayFile::check(worldDigest()));
    }
    // Whole frames reach the disk, so a game that ends without a word
    // leaves a recording that plays up to its last frame.
    if (out != nullptr) {
        flushAsWritten(out);
    }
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

void GameRecorder::finish() {
    write(ReplayFile::end(frames, worldDigest()));
    if (out != nullptr) {
        std::fclose(out);
        out = nullptr;
    }
    if (GameHook::active == this) {
        GameHook::active = nullptr;
    }
}
