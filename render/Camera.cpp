/*
 * Sets up the projection for the one accepted window size and moves the world in front of the eye.
 * A reshape to the right size leaves the modelview matrix current, which applyView relies on.
 */
#include "render/Camera.h"

#include "support/Geometry.h"
#include "support/PortableMath.h"

#include <GL/glut.h>
#include <cmath>

Camera* Camera::instance() {
    static Camera* camera = new Camera();
    return camera;
}

void Camera::reshape(int w, int h) {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // At any other size the viewport and projection stay as they were.
    if (w != WINDOW_WIDTH || h != WINDOW_HEIGHT) {
        // The window is asked back; GLUT reshapes again once it has the size.
        glutReshapeWindow(WINDOW_WIDTH, WINDOW_HEIGHT);
        return;
    }
    windowWidth = WINDOW_WIDTH;
    windowHeight = WINDOW_HEIGHT;
    glViewport(0, 0, WINDOW_WIDTH, WINDOW_HEIGHT);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(fieldOfView, 1.3333333333333333, 0.001, 200);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glTranslatef(static_cast<float>(position[0]), static_cast<float>(position[1]),
                 static_cast<float>(position[2]));
}

void Camera::applyView() const {
    glLoadIdentity();
    glTranslatef(static_cast<float>(position[0]), static_cast<float>(position[1]),
                 static_cast<float>(position[2]));
}

// Half of 90 degrees is 45, whose tangent is 1, so a distance of 37.5 gives 37.5.
double Camera::halfExtent() const {
    float halfAngle = static_cast<float>(fieldOfView * 0.5);
    return std::fabs(position[2]) * portableTan(degreesToRadians(halfAngle));
}
