// Every input is a recording for the replay: read and checked as
// --replay and --check-replay read one, and, when it is accepted, played
// without a window, for a few seconds of the game: each frame costs a whole
// step of the world, and what the events do shows within those.
#include "app/InputState.h"
#include "replay/GameReplay.h"
#include "world/WorldObjects.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

constexpr std::uint32_t MAX_FRAMES = 240;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    GameReplay replay;
    std::string error;
    if (!replay.file.parse(std::string(reinterpret_cast<const char*>(data), size), error)) {
        return 0;
    }
    *InputState::instance() = InputState();
    rebuildWorld(replay.file.seed);
    replay.playHeadless(MAX_FRAMES);
    return 0;
}
