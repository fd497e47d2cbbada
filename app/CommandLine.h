#pragma once

#include <cstdint>
#include <string>

// The few options a player expects of a game. They are taken out of the
// argument vector before GLUT reads it, so GLUT's own options (-display,
// -geometry, ...) pass through untouched.
class CommandLine {
  public:
    // Removes the game's options from argc and argv.
    static CommandLine parse(int& argc, char** argv);
    static std::string usage();
    static std::string version();

    bool help = false;
    bool showVersion = false;
    bool seeded = false;
    std::uint32_t seed = 0;
    // The files of --record (or --record-over), --replay and --check-replay; empty when not given.
    std::string recordFile;
    std::string replayFile;
    std::string checkFile;
    // --record-over FILE: the recording may replace a file of that name.
    bool recordOver = false;
    // Set when an option is misused; says what was wrong.
    std::string error;
};
