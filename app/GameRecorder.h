#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

// Writes the game as it is played into a recording (app/ReplayFile.h): it
// stands between GLUT and the game's callbacks, so that it sees every frame
// and every input event in the order the game does. Each frame is flushed
// as it is written, and the end is written on the way out, whichever way
// the game ends.
class GameRecorder {
  public:
    // Opens the file and writes its header; error says why it could not.
    static bool start(const std::string& path, std::uint32_t seed, std::string& error);
    // Puts the recorder's callbacks in front of the game's; call after the
    // game has registered its own.
    static void registerCallbacks();
    // The one recorder, or null when the game is not recorded.
    static GameRecorder* active;

    void write(const std::string& record);
    void frame(std::uint32_t gapMs);
    // Writes the end with the world's digest, and closes the file.
    void finish();

    std::FILE* out = nullptr;
    std::string path;
    std::uint32_t frames = 0;
};
