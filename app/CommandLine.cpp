#include "app/CommandLine.h"

#include "platform/DataFolder.h"
#include "platform/PrintableText.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace {

const char SEED_OPTION[] = "--seed";

// A whole number that fits the random source's 32 bits, and nothing else.
bool readSeed(const char* text, std::uint32_t& seed) {
    if (text == nullptr || *text < '0' || *text > '9') {
        return false;
    }
    errno = 0;
    char* end = nullptr;
    unsigned long long value = std::strtoull(text, &end, 10);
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
        if (isHelp(arg)) {
            continue;
        }
        if (std::strcmp(arg, "--version") == 0) {
            line.showVersion = true;
        } else if (std::strcmp(arg, SEED_OPTION) == 0) {
            seedOption = true;
            seedText = i + 1 < argc ? argv[++i] : nullptr;
        } else if (std::strncmp(arg, "--seed=", sizeof SEED_OPTION) == 0) {
            seedOption = true;
            seedText = arg + sizeof SEED_OPTION;
        } else if (std::strncmp(arg, "--", 2) == 0) {
            // GLUT's own options take one dash: two are a misspelt option
            // of the game's, which must not start an unseeded game unnoticed.
            if (line.error.empty()) {
                line.error = "unknown option " + printable(arg);
            }
        } else {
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
    argv[argc] = nullptr;
    return line;
}

std::string CommandLine::version() {
    return std::string("zavrelle ") + ZAVRELLE_VERSION;
}

std::string CommandLine::usage() {
    std::string text = "Usage: zavrelle [--seed N] [GLUT options, such as -display DISPLAY]\n"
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
                       "  Escape             quit\n"
                       "  1, 2               show, hide the mouse pointer\n"
                       "\n"
                       "Options:\n"
                       "  --seed N           start the random source from N (0 to 4294967295)\n"
                       "                     instead of the clock, to replay a game\n"
                       "  --help             show this text and exit\n"
                       "  --version          show the version and exit\n"
                       "\n"
                       "Data: the game reads images/, audio/ and fonts/ from the working\n"
                       "directory. When it holds none of them, the game starts in the first\n"
                       "of these folders that does (ZAVRELLE_DATA, when set, names the first,\n"
                       "which must then be a data folder):\n";
    for (const std::filesystem::path& folder : dataFolderCandidates()) {
        text += "  " + printable(folder.u8string()) + "\n";
    }
    return text;
}
