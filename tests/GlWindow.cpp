/*
 * Opens one window for the drawing tests and reads its pixels back. openTestWindow has to run
 * first, because the reads need the OpenGL context it creates and the back buffer it selects. The
 * reshape callback only raises a flag, which the opening loop waits for.
 */
#include "tests/GlWindow.h"

#include "render/Camera.h"

#include <GL/freeglut.h>

namespace {

bool reshaped = false;

void noteReshape(int, int) {
    reshaped = true;
}
void drawNothing() {}

} // namespace

void openTestWindow() {
    if (glutGet(GLUT_INIT_STATE)) {
        return;
    }
    int argc = 1;
    char name[] = "zavrelle_tests";
    char* argv[] = {name, nullptr};
    glutInit(&argc, argv);
    glutInitDisplayMode(GLUT_RGBA | GLUT_DOUBLE | GLUT_DEPTH);
    glutInitWindowSize(Camera::WINDOW_WIDTH, Camera::WINDOW_HEIGHT);
    glutCreateWindow("Zavrelle test");
    glutReshapeFunc(noteReshape);
    glutDisplayFunc(drawNothing);
    // Until the window is mapped its pixels may belong to nobody.
    while (!reshaped) {
        glutMainLoopEvent();
    }
    // noteReshape replaces GLUT's default handler, which would have set the viewport, so the
    // camera is given the size here.
    Camera::instance()->reshape(Camera::WINDOW_WIDTH, Camera::WINDOW_HEIGHT);
    glReadBuffer(GL_BACK);
}

std::ostream& operator<<(std::ostream& out, Pixel p) {
    // As unsigned char the channels would print as characters instead of numbers.
    return out << "rgba(" << int(p.r) << ", " << int(p.g) << ", " << int(p.b) << ", " << int(p.a)
               << ")";
}

Pixel readPixel(int x, int y) {
    Pixel pixel{};
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, &pixel);
    return pixel;
}

std::vector<unsigned char> readWindow() {
    std::vector<unsigned char> pixels(Camera::WINDOW_WIDTH * Camera::WINDOW_HEIGHT * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, Camera::WINDOW_WIDTH, Camera::WINDOW_HEIGHT, GL_RGBA, GL_UNSIGNED_BYTE,
                 pixels.data());
    return pixels;
}
