/*
 * Checks the camera against live OpenGL state: each test that reads matrices opens a window, calls
 * reshape(1024, 768), then queries the matrices or projects field points through them. The Camera
 * instance and the GL state are shared, so those tests set the size again first instead of relying
 * on what an earlier test left.
 */
#include "render/Camera.h"

#include "tests/GlWindow.h"

#include <GL/glu.h>
#include <gtest/gtest.h>

#include <array>

namespace {

// Maps a world point to window pixels, with y counted up from the bottom, using whatever matrices
// and viewport are current, so the camera must be set up before the call.
std::array<double, 3> project(double x, double y, double z) {
    std::array<double, 16> modelview, projection;
    std::array<int, 4> viewport;
    glGetDoublev(GL_MODELVIEW_MATRIX, modelview.data());
    glGetDoublev(GL_PROJECTION_MATRIX, projection.data());
    glGetIntegerv(GL_VIEWPORT, viewport.data());
    std::array<double, 3> out;
    gluProject(x, y, z, modelview.data(), projection.data(), viewport.data(), &out[0], &out[1],
               &out[2]);
    return out;
}

} // namespace

TEST(Camera, TheFieldFillsTheWindowExactly) {
    openTestWindow();
    Camera* camera = Camera::instance();
    camera->reshape(1024, 768);
    EXPECT_EQ(camera->width(), 1024);
    EXPECT_EQ(camera->height(), 768);

    // At distance 37.5 a 90 degree view reaches 37.5 up and down and 37.5 x 4/3 = 50 sideways,
    // hence these corners. No applyView call comes first, so reshape must load the view too.
    auto bottomLeft = project(-50, 0, 0);
    EXPECT_NEAR(bottomLeft[0], 0, 1e-3);
    EXPECT_NEAR(bottomLeft[1], 0, 1e-3);
    auto topRight = project(50, 75, 0);
    EXPECT_NEAR(topRight[0], 1024, 1e-3);
    EXPECT_NEAR(topRight[1], 768, 1e-3);
    auto centre = project(0, 37.5, 0);
    EXPECT_NEAR(centre[0], 512, 1e-3);
    EXPECT_NEAR(centre[1], 384, 1e-3);

    // The matrix mode is left on the modelview matrix.
    GLint mode = 0;
    glGetIntegerv(GL_MATRIX_MODE, &mode);
    EXPECT_EQ(mode, GL_MODELVIEW);
}

TEST(Camera, ProjectionIsNinetyDegreesAtFourThirds) {
    openTestWindow();
    Camera::instance()->reshape(1024, 768);
    double p[16];
    glGetDoublev(GL_PROJECTION_MATRIX, p);
    // OpenGL keeps the matrix in single precision.
    // gluPerspective(90, 4/3, 0.001, 200): f = 1 / tan(45 degrees) = 1.
    EXPECT_NEAR(p[0], 0.75, 1e-6);
    EXPECT_NEAR(p[5], 1, 1e-6);
    EXPECT_NEAR(p[10], (200 + 0.001) / (0.001 - 200), 1e-6);
    EXPECT_NEAR(p[14], 2 * 200 * 0.001 / (0.001 - 200), 1e-6);
    EXPECT_EQ(p[11], -1);
}

TEST(Camera, AnyOtherSizeChangesNeitherViewportNorMatrices) {
    openTestWindow();
    Camera* camera = Camera::instance();
    camera->reshape(1024, 768);
    // Something recognisable, to see that the handler leaves it alone.
    glViewport(3, 4, 50, 60);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glScaled(2, 2, 2);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glTranslated(1, 2, 3);

    // This size is also 4:3, so the exact size decides, not the ratio.
    camera->reshape(800, 600);

    int viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[0], 3);
    EXPECT_EQ(viewport[2], 50);
    double m[16];
    glGetDoublev(GL_PROJECTION_MATRIX, m);
    EXPECT_EQ(m[0], 2);
    glGetDoublev(GL_MODELVIEW_MATRIX, m);
    // Matrices are column-major: elements 12 to 14 hold the translation.
    EXPECT_EQ(m[12], 1);
    EXPECT_EQ(m[14], 3);
    EXPECT_EQ(camera->width(), 1024);
    EXPECT_EQ(camera->height(), 768);
}

TEST(Camera, ApplyViewReplacesTheModelviewWithTheCameraTranslation) {
    openTestWindow();
    Camera::instance()->reshape(1024, 768);
    glMatrixMode(GL_MODELVIEW);
    // A leftover rotation would show in m[0] and m[1] if applyView multiplied onto the old matrix.
    glRotated(30, 0, 0, 1);
    Camera::instance()->applyView();
    double m[16];
    glGetDoublev(GL_MODELVIEW_MATRIX, m);
    EXPECT_EQ(m[0], 1);
    EXPECT_EQ(m[1], 0);
    EXPECT_EQ(m[12], 0);
    EXPECT_EQ(m[13], -37.5);
    EXPECT_EQ(m[14], -37.5);
}

TEST(Camera, HalfExtentAndPosition) {
    Camera* camera = Camera::instance();
    EXPECT_NEAR(camera->halfExtent(), 37.5, 1e-9);
    EXPECT_EQ(camera->positionX(), 0);
    // The sign is that of the translation applied to the world, as in m[13] above; the eye itself
    // sits at y = +37.5.
    EXPECT_EQ(camera->positionY(), -37.5);
}
