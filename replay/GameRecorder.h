#pragma once

#include "app/GameHook.h"

#include <cstdint>
#include <cstdio>
#include <string>

// Writes the game as it is played into a recording (replay/ReplayFile.h):
// as the game's hook it sees every frame and every input event of the
// player's in the order the game does. Each frame reaches the disk as it is
// written, and the end is written on the way out, whichever way the game
// ends.
class GameRecorder : public GameHook {
  public:
    // Opens the file, writes its header with the rules' version and hooks
    // the recorder to the game; error says why it could not.
    static bool start(const std::string& path, std::uint32_t seed, std::string& error);
    // The same, with a header that names gameVersion instead: a recording
    // that keeps its bytes from one version of the game to the next.
    static bool startAs(const std::string& gameVersion, const std::string& path, std::uint32_t seed,
                        std::string& error);
    // The one recorder, or null when the game is not recorded.
    static GameRecorder* active;

    bool playerInput(const PlayerInput& input) override;
    void frameStepped(std::uint32_t gapMs) override;

    void write(const std::string& record);
    // Writes the end with the world's digest, closes the file, and leaves
    // the game unhooked.
    void finish();

    std::FILE* out = nullptr;
    std::string path;
    std::uint32_t frames = 0;
};
