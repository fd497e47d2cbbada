#pragma once

// The fixed view of the play field: the eye looks straight down -z at the
// plane z = 0 from 37.5 units away, so x -50..50 and y 0..75 fill the
// 1024 by 768 window exactly.
class Camera {
  public:
    static constexpr int WINDOW_WIDTH = 1024;
    static constexpr int WINDOW_HEIGHT = 768;
    // How far the eye stands from the field; with the 90 degree view it sees
    // this far either side of the centre, up and down.
    static constexpr double EYE_DISTANCE = 37.5;
    static constexpr double UNITS_PER_PIXEL = EYE_DISTANCE / (WINDOW_HEIGHT / 2);

    static Camera* instance();

    void reshape(int w, int h);
    void applyView() const;

    int width() const { return windowWidth; }
    int height() const { return windowHeight; }
    double halfExtent() const;
    double positionX() const { return position[0]; }
    double positionY() const { return position[1]; }

    // The only size ever accepted, so the pointer conversion can rely on it
    // even before the first reshape arrives.
    int windowWidth = WINDOW_WIDTH;
    int windowHeight = WINDOW_HEIGHT;
    double fieldOfView = 90;
    double position[3] = {0, -EYE_DISTANCE, -EYE_DISTANCE};
};
