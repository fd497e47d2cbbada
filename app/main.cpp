#include "app/Callbacks.h"
#include "app/CommandLine.h"
#include "app/FrameClock.h"
#include "app/GameRecorder.h"
#include "app/GameReplay.h"
#include "platform/CrashExit.h"
#include "platform/DataFolder.h"
#include "platform/EventLoop.h"
#include "platform/LostDisplayExit.h"
#include "platform/PrintableText.h"
#include "platform/WindowIdentity.h"
#include "platform/WindowSizeHints.h"
#include "render/Camera.h"
#include "support/Random.h"
#include "world/WorldObjects.h"

#include <GL/glut.h>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <new>
#include <string>

int main(int argc, char** argv) {
    exitInOneLineOnCrash();
    CommandLine options = CommandLine::parse(argc, argv);
    // Asked for, the help comes whatever else the line holds.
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
    std::string replayFile = options.checkFile.empty() ? options.replayFile : options.checkFile;
    std::string error;
    if (!replayFile.empty() && !GameReplay::load(replayFile, error)) {
        std::fprintf(stderr, "zavrelle: %s: %s\n", printable(replayFile).c_str(), error.c_str());
        return 1;
    }
    // Every game knows its seed, so that every game can be recorded; the
    // world the statics built is built again from it.
    std::uint32_t seed = GameReplay::active != nullptr ? GameReplay::active->file.seed
                         : options.seeded              ? options.seed
                                                       : clockSeed();
    rebuildWorld(seed);
    if (!options.checkFile.empty()) {
        // The world alone, with no window, no picture and no sound.
        return GameReplay::active->checkHeadless();
    }
    if (!enterDataFolder()) {
        return 1;
    }
    if (!options.recordFile.empty() && !GameRecorder::start(options.recordFile, seed, error)) {
        std::fprintf(stderr, "zavrelle: %s: %s\n", printable(options.recordFile).c_str(),
                     error.c_str());
        return 1;
    }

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
    registerCallbacks();
    if (GameRecorder::active != nullptr) {
        GameRecorder::registerCallbacks();
    }
    if (GameReplay::active != nullptr) {
        GameReplay::active->registerCallbacks();
    }
    prepareEventLoop();

    setCrashStep("loading the game");
    try {
        FrameClock::instance()->init();
    } catch (const std::bad_alloc&) {
        std::fputs("zavrelle: not enough memory while loading the game\n", stderr);
        return 1;
    } catch (const std::exception& error) {
        // A font that cannot be loaded is the one failure worth a word; any
        // other failure of the start-up ends the same way, not in an abort.
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }

    setCrashStep("running");
    glutMainLoop();
    return 0;
}
