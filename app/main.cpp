#include "app/Callbacks.h"
#include "app/CommandLine.h"
#include "app/FrameClock.h"
#include "platform/CrashExit.h"
#include "platform/DataFolder.h"
#include "platform/LostDisplayExit.h"
#include "platform/WindowIdentity.h"
#include "platform/WindowSizeHints.h"
#include "render/Camera.h"
#include "world/WorldObjects.h"

#include <GL/glut.h>
#include <cstdio>
#include <exception>
#include <new>

#ifdef __EMSCRIPTEN__
#include "platform/web/Page.h"
#endif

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
    if (!enterDataFolder()) {
        return 1;
    }
    if (options.seeded) {
        rebuildWorld(options.seed);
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
#ifdef __EMSCRIPTEN__
    preparePage();
#else
    glutIgnoreKeyRepeat(1);
#endif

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
