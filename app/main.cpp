#include "app/Callbacks.h"
#include "app/FrameClock.h"
#include "render/Camera.h"

#include <GL/glut.h>
#include <cstdio>
#include <stdexcept>

int main(int argc, char** argv) {
    glutInit(&argc, argv);
    glutInitDisplayMode(GLUT_RGBA | GLUT_DOUBLE | GLUT_DEPTH);
    glutInitWindowSize(Camera::WINDOW_WIDTH, Camera::WINDOW_HEIGHT);
    glutCreateWindow("Zavrelle");
    glutPositionWindow(100, 100);
    registerCallbacks();
    glutIgnoreKeyRepeat(1);

    try {
        FrameClock::instance()->init();
    } catch (const std::runtime_error& error) {
        // A font that cannot be loaded is the one failure worth a word.
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }

    glutMainLoop();
    return 0;
}
