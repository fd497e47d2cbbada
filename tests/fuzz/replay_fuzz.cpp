// Every input is a recording for the replay, after one byte that says how
// far to stretch it. The recording is read and checked as --replay and
// --check-replay read one, and, when it is accepted, played without a
// window for some seconds of the game. Stretched, its records are repeated
// up to the reader's bounds of frames and events and just past them, where
// it must be refused; a short stretched one is played as well, so that its
// right clicks reach the bound of desires.
// A broken promise of the reader or of the bounds ends the run as a finding.
#include "app/InputState.h"
#include "replay/GameReplay.h"
#include "replay/ReplayFile.h"
#include "world/DesireList.h"
#include "world/WorldObjects.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// Each frame costs a whole step of the world, and what the events do shows
// within these.
constexpr std::uint32_t PLAYED_FRAMES = 2000;
// A stretched recording is played only up to this size, whose events all
// come before its frames run out; a larger one is only read.
constexpr std::size_t MAX_PLAYED_BYTES = 256 << 10;
// One in this many inputs is stretched.
constexpr unsigned STRETCH_ONE_IN = 8;
constexpr std::size_t END_BYTES = 13;

void finding(const char* what, const std::string& detail) {
    std::fprintf(stderr, "replay_fuzz: %s: %s\n", what, detail.c_str());
    std::abort();
}

void play(GameReplay& replay) {
    *InputState::instance() = InputState();
    rebuildWorld(replay.file.seed);
    replay.playHeadless(PLAYED_FRAMES);
    if (desireList.desires.size() > DesireList::MAX_DESIRES) {
        finding("desires beyond the bound", std::to_string(desireList.desires.size()));
    }
}

// How many times the body goes in: around the most that fits the bounds,
// by the stretch byte one fewer, as many, or one or two more.
std::uint64_t stretchTimes(const ReplayFile& file, unsigned stretch) {
    std::uint64_t fits = UINT32_MAX;
    if (file.frameCount > 0) {
        fits = ReplayFile::MAX_FRAMES / file.frameCount;
    }
    if (file.eventCount > 0) {
        fits = std::min<std::uint64_t>(fits, ReplayFile::MAX_EVENTS / file.eventCount);
    }
    if (file.checkCount > 0) {
        fits = std::min<std::uint64_t>(fits, ReplayFile::MAX_CHECKS / file.checkCount);
    }
    return fits - 1 + (stretch / STRETCH_ONE_IN) % 4;
}

// The accepted file's whole records, without its end or a cut tail, again
// and again: each repetition is as sound as the first, so only the bounds
// can refuse it.
void stretchAndRead(const std::string& bytes, const ReplayFile& file, unsigned stretch) {
    std::size_t headerLength = ReplayFile::header(file.gameVersion, file.seed).size();
    std::string body = file.cutAt > 0 ? bytes.substr(headerLength, file.cutAt - headerLength)
                                      : bytes.substr(headerLength);
    if (file.finished) {
        body.resize(body.size() - END_BYTES);
    }
    std::uint64_t times = stretchTimes(file, stretch);
    if (body.empty() || times == 0 || body.size() * times > ReplayFile::MAX_BYTES) {
        return;
    }
    std::string stretched = bytes.substr(0, headerLength);
    stretched.reserve(headerLength + body.size() * times);
    for (std::uint64_t i = 0; i < times; ++i) {
        stretched += body;
    }
    bool fits = file.frameCount * times <= ReplayFile::MAX_FRAMES &&
                file.eventCount * times <= ReplayFile::MAX_EVENTS &&
                file.checkCount * times <= ReplayFile::MAX_CHECKS;
    GameReplay longer;
    std::string error;
    bool accepted = longer.file.parse(stretched, error);
    if (accepted != fits) {
        finding(fits ? "refused within the bounds" : "accepted beyond the bounds", error);
    }
    if (!accepted && error.find("more than any game holds") == std::string::npos) {
        finding("refused beyond the bounds, naming none", error);
    }
    if (accepted && stretched.size() <= MAX_PLAYED_BYTES) {
        play(longer);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    unsigned stretch = data[0];
    std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    GameReplay replay;
    ReplayFile& file = replay.file;
    std::string error;
    if (!file.parse(bytes, error)) {
        if (error.empty() || error.find('\n') != std::string::npos) {
            finding("refused without one line", error);
        }
        return 0;
    }
    if (file.frameCount > ReplayFile::MAX_FRAMES || file.eventCount > ReplayFile::MAX_EVENTS ||
        file.checkCount > ReplayFile::MAX_CHECKS) {
        finding("accepted beyond the bounds", std::to_string(file.frameCount));
    }
    if (stretch % STRETCH_ONE_IN == 0) {
        stretchAndRead(bytes, file, stretch);
    } else {
        play(replay);
    }
    return 0;
}
