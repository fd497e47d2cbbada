// The least a program can do to draw what a play frame draws most of: the
// background picture over the whole window, in the game's window and display
// mode, with the game's texture filters, and nothing else. Runs in the data
// folder, like the game.

#include "bench/FloorWindow.h"

#include <GL/glu.h>
#include <GL/glut.h>
#include <cstdio>
#include <png.h>
#include <vector>

namespace {

constexpr const char* BACKGROUND_FILE = "./images/background.png";
constexpr int TEXTURE_SIDE = 1024;

void display() {
    glBegin(GL_QUADS);
    glTexCoord2f(0, 1);
    glVertex2f(-1, -1);
    glTexCoord2f(1, 1);
    glVertex2f(1, -1);
    glTexCoord2f(1, 0);
    glVertex2f(1, 1);
    glTexCoord2f(0, 0);
    glVertex2f(-1, 1);
    glEnd();
    glutSwapBuffers();
}

void idle() {
    glutPostRedisplay();
}

bool loadBackground() {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, BACKGROUND_FILE)) {
        return false;
    }
    image.format = PNG_FORMAT_RGB;
    std::vector<unsigned char> pixels(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) {
        return false;
    }
    // The game's texture is the picture stretched to powers of two.
    std::vector<unsigned char> stretched(TEXTURE_SIDE * TEXTURE_SIDE * 3);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
#ifdef __EMSCRIPTEN__
    // The browser's GLU scales no images: the nearest pixel does here.
    for (int y = 0; y < TEXTURE_SIDE; ++y) {
        for (int x = 0; x < TEXTURE_SIDE; ++x) {
            std::size_t from =
                (static_cast<std::size_t>(y) * image.height / TEXTURE_SIDE * image.width +
                 static_cast<std::size_t>(x) * image.width / TEXTURE_SIDE) *
                3;
            std::size_t to = (static_cast<std::size_t>(y) * TEXTURE_SIDE + x) * 3;
            for (int c = 0; c < 3; ++c) {
                stretched[to + c] = pixels[from + c];
            }
        }
    }
#else
    gluScaleImage(GL_RGB, static_cast<GLint>(image.width), static_cast<GLint>(image.height),
                  GL_UNSIGNED_BYTE, pixels.data(), TEXTURE_SIDE, TEXTURE_SIDE, GL_UNSIGNED_BYTE,
                  stretched.data());
#endif
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, TEXTURE_SIDE, TEXTURE_SIDE, 0, GL_RGB, GL_UNSIGNED_BYTE,
                 stretched.data());
    return true;
}

} // namespace

int main(int argc, char** argv) {
    openFloorWindow(argc, argv);
    glutDisplayFunc(display);
    glutIdleFunc(idle);
    if (!loadBackground()) {
        std::fprintf(stderr, "%s: cannot read %s\n", argv[0], BACKGROUND_FILE);
        return 1;
    }
    glEnable(GL_TEXTURE_2D);
    glutMainLoop();
    return 0;
}
