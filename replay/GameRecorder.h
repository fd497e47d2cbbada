#pragma once

#include "app/GameHook.h"

#include <cstdint>
#include <string>

// Writes the game as it is played into a recording (replay/ReplayFile.h):
// as the game's hook it sees every frame and every input event of the
// player's in the order the game does. Each record reaches the file whole
// as it is written, paused or not, and the end is written on the way out,
// whichever way the game ends. A write that fails is told at once; the game
// plays on unrecorded, and ends with status RECORDING_FAILED.
class GameRecorder : public GameHook {
  public:
    static constexpr int RECORDING_FAILED = 1;

    // Creates the file (an existing one only when replace is set), writes
    // its header with the rules' version and hooks the recorder to the
    // game; error says why it could not.
    static bool start(const std::string& path, bool replace, std::uint32_t seed,
                      std::string& error);
    // The one recorder, or null when the game is not recorded.
    static GameRecorder* active;

    bool playerInput(const PlayerInput& input) override;
    void frameStepped(std::uint32_t gapMs) override;
    // Writes the end, and ends the game with RECORDING_FAILED when the
    // recording is not whole.
    bool gameEnds() override;

    void write(const std::string& record);
    // Writes the end with the world's digest, closes the file, and leaves
    // the game unhooked; false when the recording failed at any point. Once
    // is enough: a second call only answers again.
    bool finish();

    int file = -1;
    std::string path;
    std::uint32_t frames = 0;
    std::uint32_t events = 0;
    bool failed = false;

  private:
    // Says why the recording stopped, on one line, and closes the file.
    void stop(const std::string& why);
};
