#include "app/Callbacks.h"
#include "app/CommandLine.h"
#include "app/FrameClock.h"
#include "app/GameLoader.h"
#include "platform/CrashExit.h"
#include "platform/DataFolder.h"
#include "platform/EventLoop.h"
#include "platform/LostDisplayExit.h"
#include "platform/WindowIdentity.h"
#include "platform/WindowSizeHints.h"
#include "render/Camera.h"
#include "replay/GameRecorder.h"
#include "replay/GameReplay.h"
#include "support/PrintableText.h"
#include "support/Random.h"
#include "world/WorldObjects.h"

#include <GL/glut.h>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

namespace {

constexpr int GOES_ON = -1;

// What the command line asks for before any game: the help (whatever else
// the line holds), a word on a misused option, the version. The exit
// status then, or GOES_ON.
int answerTheLine(const CommandLine& options) {
    if (options.help) {
        std::fputs(CommandLine::usage().c_str(), stdout);
        return 0;
    }
    if (!options.error.empty()) {
        std::fprintf(stderr, "zavrelle: %s (see zavrelle --help)\n", options.error.c_str());
        return 2;
    }
    if (options.showVersion) {
        std::puts(CommandLine::version().c_str());
        return 0;
    }
    return GOES_ON;
}

// False, said on one line, when the file could not be used.
bool usable(bool used, const std::string& file, const std::string& error) {
    if (!used) {
        std::fprintf(stderr, "zavrelle: %s: %s\n", printable(file).c_str(), error.c_str());
    }
    return used;
}

bool loadReplay(const std::string& file) {
    std::string error;
    return file.empty() || usable(GameReplay::load(file, error), file, error);
}

// Every game knows its seed, so that every game can be recorded; the world
// the statics built is built again from it.
std::uint32_t buildWorld(const CommandLine& options) {
    std::uint32_t seed = GameReplay::active != nullptr ? GameReplay::active->file.seed
                         : options.seeded              ? options.seed
                                                       : clockSeed();
    rebuildWorld(seed);
    return seed;
}

// A relative name means the folder the player started in, not the data
// folder the game moves to.
std::string fromHere(const std::string& file) {
    std::error_code error;
    std::filesystem::path full = std::filesystem::absolute(file, error);
    return file.empty() || error ? file : full.string();
}

// Once the window is open: a start that fails before leaves every file as
// it was.
bool startRecording(const std::string& file, bool replace, std::uint32_t seed) {
    std::string error;
    return file.empty() || usable(GameRecorder::start(file, replace, seed, error), file, error);
}

void openWindow(int& argc, char** argv) {
    // Before GLUT opens the display: the X server may go in the middle of it.
    exitOnLostDisplay();
    setCrashStep("opening the display");
    // On Windows, freeglut's header turns these two calls into
    // __glutInitWithExit and __glutCreateWindowWithExit, which hand GLUT this
    // program's exit: when GLUT ends the game, the static destructors run.
    glutInit(&argc, argv);
    glutInitDisplayMode(GLUT_RGBA | GLUT_DOUBLE | GLUT_DEPTH);
    glutInitWindowSize(Camera::WINDOW_WIDTH, Camera::WINDOW_HEIGHT);
    setCrashStep("creating the window");
    glutCreateWindow("Zavrelle");
    exitWhenWindowDestroyed();
    glutPositionWindow(100, 100);
    setWindowIdentity();
    fixWindowSize(Camera::WINDOW_WIDTH, Camera::WINDOW_HEIGHT);
}

// The game's callbacks, and a replay's frames in their place.
void takeEvents() {
    registerCallbacks();
    if (GameReplay::active != nullptr) {
        GameReplay::active->takeWindow();
    }
    prepareEventLoop();
}

} // namespace

int main(int argc, char** argv) {
    exitInOneLineOnCrash();
    CommandLine options = CommandLine::parse(argc, argv);
    int answer = answerTheLine(options);
    if (answer != GOES_ON) {
        return answer;
    }
    if (!loadReplay(options.checkFile.empty() ? options.replayFile : options.checkFile)) {
        return 1;
    }
    std::uint32_t seed = buildWorld(options);
    if (!options.checkFile.empty()) {
        // The world alone, with no window, no picture and no sound.
        return GameReplay::active->checkHeadless();
    }
    std::string recording = fromHere(options.recordFile);
    if (!enterDataFolder()) {
        return 1;
    }
    openWindow(argc, argv);
    if (!startRecording(recording, options.recordOver, seed)) {
        return 1;
    }
    takeEvents();
    if (!loadOrSayWhy([] { FrameClock::instance()->init(); })) {
        return 1;
    }
    glutMainLoop();
    return 0;
}
