/*
 * Turns the argument vector into a CommandLine value and shortens the vector to what the game does
 * not claim. One pass looks for help alone; a second takes the file options from a table, then the
 * version and seed options, and moves the other arguments down. Misuse throws nothing: the first
 * complaint stays in the error field, and the check for options that clash runs only when there is
 * none.
 */
#include "app/CommandLine.h"

#include "platform/DataFolder.h"
#include "support/PrintableText.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace {

const char SEED_OPTION[] = "--seed";

// The member pointer says which field of a CommandLine receives the file, so one function serves
// each row of the table.
struct FileOption {
    const char* name;
    std::string CommandLine::*file;
    // Whether the recording may replace a file that exists.
    bool replaces;
};
// Both record options fill the same field and differ only in the replace flag, so conflict counts
// them as one mode.
const FileOption FILE_OPTIONS[] = {
    {"--record", &CommandLine::recordFile, false},
    {"--record-over", &CommandLine::recordFile, true},
    {"--replay", &CommandLine::replayFile, false},
    {"--check-replay", &CommandLine::checkFile, false},
};

// "--name FILE" or "--name=FILE": true when arg is the option, having taken
// its file (or said what is missing).
bool takeFile(const FileOption& option, int argc, char** argv, int& i, CommandLine& line) {
    const char* arg = argv[i];
    std::size_t length = std::strlen(option.name);
    const char* file = nullptr;
    if (std::strcmp(arg, option.name) == 0) {
        // Moving i past the file keeps the caller's loop from reading it as an argument of its
        // own. As the last word on the line, the option has no file and gets the error below.
        file = i + 1 < argc ? argv[++i] : nullptr;
    } else if (std::strncmp(arg, option.name, length) == 0 && arg[length] == '=') {
        // The '=' must follow the name directly: "--record-over=a" begins with "--record" but has
        // '-' there, so that row refuses it.
        file = arg + length + 1;
    } else {
        return false;
    }
    // An empty file, as in "--replay=", counts as missing. The option is still taken, so the
    // result is true either way.
    if (file == nullptr || *file == '\0') {
        if (line.error.empty()) {
            line.error = std::string(option.name) + " needs a file";
        }
    } else {
        line.*option.file = file;
        line.recordOver = line.recordOver || option.replaces;
    }
    return true;
}

// The game records, replays or checks one game at a time, and a replay has
// its own seed.
std::string conflict(const CommandLine& line) {
    // Each test counts as 0 or 1, so --record with --replay gives 2 and is refused.
    int modes = !line.recordFile.empty() + !line.replayFile.empty() + !line.checkFile.empty();
    if (modes > 1) {
        return "--record, --replay and --check-replay go one at a time";
    }
    if (line.seeded && (!line.replayFile.empty() || !line.checkFile.empty())) {
        return "a replay has its own seed: --seed goes with --record or alone";
    }
    return "";
}

// A whole number that fits the random source's 32 bits, and nothing else.
bool readSeed(const char* text, std::uint32_t& seed) {
    // strtoull itself would skip leading spaces and accept a sign, turning "-1" into a huge value;
    // demanding a digit first rules out both, and empty text too.
    if (text == nullptr || *text < '0' || *text > '9') {
        return false;
    }
    // strtoull reports overflow only through errno and never clears it, so an older error would
    // spoil a good seed.
    errno = 0;
    char* end = nullptr;
    unsigned long long value = std::strtoull(text, &end, 10);
    // "12x" stops at the x and fails, and 4294967296 fits the wider type but is one too large. The
    // seed is written only on success.
    if (errno != 0 || *end != '\0' || value > UINT32_MAX) {
        return false;
    }
    seed = static_cast<std::uint32_t>(value);
    return true;
}

bool isHelp(const char* arg) {
    return std::strcmp(arg, "--help") == 0 || std::strcmp(arg, "-h") == 0;
}

} // namespace

CommandLine CommandLine::parse(int& argc, char** argv) {
    CommandLine line;
    // Anywhere on the line, even where an option's value belongs: a player
    // who asks for help gets it, whatever else was typed.
    for (int i = 1; i < argc; ++i) {
        line.help = line.help || isHelp(argv[i]);
    }
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        const char* seedText = nullptr;
        bool seedOption = false;
        bool fileOption = false;
        for (const FileOption& option : FILE_OPTIONS) {
            // Once a row matches, the short circuit skips the rest; they would otherwise test
            // argv[i] after it had moved on to the file.
            fileOption = fileOption || takeFile(option, argc, argv, i, line);
        }
        // Uses arg, fetched before i could move. Help was noted in the first pass and is only
        // dropped here.
        if (fileOption || isHelp(arg)) {
            continue;
        }
        if (std::strcmp(arg, "--version") == 0) {
            line.showVersion = true;
        } else if (std::strcmp(arg, SEED_OPTION) == 0) {
            seedOption = true;
            seedText = i + 1 < argc ? argv[++i] : nullptr;
        } else if (std::strncmp(arg, "--seed=", sizeof SEED_OPTION) == 0) {
            seedOption = true;
            // The array's size counts its closing null, so it is 7, the length of "--seed=", and
            // the text starts just after the '='.
            seedText = arg + sizeof SEED_OPTION;
        } else if (std::strncmp(arg, "--", 2) == 0) {
            // GLUT's own options take one dash: two are a misspelt option
            // of the game's, which must not start an unseeded game unnoticed.
            if (line.error.empty()) {
                line.error = "unknown option " + printable(arg);
            }
        } else {
            // kept never passes i, so no unread argument is overwritten. From "game -display :0
            // --seed 7", "-display" and ":0" stay and argc becomes 3.
            argv[kept++] = argv[i];
        }
        if (seedOption) {
            if (readSeed(seedText, line.seed)) {
                line.seeded = true;
            } else if (line.error.empty()) {
                line.error = "--seed needs a whole number from 0 to 4294967295";
            }
        }
    }
    argc = kept;
    // Keeps the vector ending in a null pointer, as main received it.
    argv[argc] = nullptr;
    if (line.error.empty()) {
        line.error = conflict(line);
    }
    return line;
}

std::string CommandLine::version() {
    return std::string("zavrelle ") + ZAVRELLE_VERSION;
}

std::string CommandLine::usage() {
    std::string text =
        "Usage: zavrelle [--seed N] [--record FILE | --record-over FILE] [GLUT options,\n"
        "                such as -display DISPLAY]\n"
        "       zavrelle --replay FILE | --check-replay FILE\n"
        "       zavrelle --help | --version\n"
        "\n"
        "Two hundred buggies swarm in from the edges of the field to carry off\n"
        "their desires. Blow them away before they take the last one.\n"
        "\n"
        "Controls:\n"
        "  move the mouse     move the blower\n"
        "  left drag          turn the blower\n"
        "  right button       drop an extra desire at the pointer\n"
        "  middle button      scatter the swarm\n"
        "  P                  pause and resume play\n"
        "  M                  mute and unmute the music and the voices\n"
        "  Escape             quit\n"
        "  1, 2               show, hide the mouse pointer\n"
        "\n"
        "Options:\n"
        "  --seed N           start the random source from N (0 to 4294967295)\n"
        "                     instead of the clock, to play the same start again\n"
        "  --record FILE      write the game as it is played into FILE: its seed,\n"
        "                     every frame's time and every input event; a relative\n"
        "                     name is in the current folder, and an existing FILE\n"
        "                     is left alone (the game ends with status 1)\n"
        "  --record-over FILE the same, replacing FILE if it exists\n"
        "  --replay FILE      play a recorded game back in the window, at its own\n"
        "                     pace (P pauses it, Escape ends it), and say whether\n"
        "                     it played out as recorded\n"
        "  --check-replay FILE  step a recorded game without a window, as fast as\n"
        "                     it goes, and print the world's final digest and\n"
        "                     whether it played out as recorded\n"
        "                     Replay status: 0 a match, 3 a match as far as a\n"
        "                     recording cut short goes, 1 a difference or a file\n"
        "                     that cannot be read\n"
        "  --help             show this text and exit\n"
        "  --version          show the version and exit\n"
        "\n"
        "Data: the game reads images/, audio/ and fonts/ from the working\n"
        "directory. When it holds none of them, the game starts in the first\n"
        "of these folders that does (ZAVRELLE_DATA, when set, names the first,\n"
        "which must then be a data folder):\n";
    // The text above ends in a colon, and each candidate folder follows on its own line in the
    // order given.
    for (const std::filesystem::path& folder : dataFolderCandidates()) {
        text += "  " + printable(folder.u8string()) + "\n";
    }
    return text;
}
