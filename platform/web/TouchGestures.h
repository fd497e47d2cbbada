#pragma once

// What a touch does to the game, told in the mouse's terms that the game
// already knows: the pointer, and its buttons by GLUT's numbers.
class TouchSink {
  public:
    virtual ~TouchSink() = default;
    // The game's pointer has moved, with no button held or with the left one.
    virtual void move(int x, int y) = 0;
    virtual void drag(int x, int y) = 0;
    virtual void press(int button) = 0;
    virtual void release(int button) = 0;
    // Where the blower stands, in window pixels: a twist turns it about there.
    virtual void blower(double& x, double& y) = 0;
};

// The touch scheme. A finger never has to cover the blower:
// - a finger slid anywhere steers the blower, which moves as far as the
//   finger does, as under a laptop's touchpad;
// - two fingers twisted turn it by as much as they turn;
// - a tap puts a desire down where it lands (off the field, it is the click
//   that leads on from the title and the instructions, and ends the game on
//   an end screen);
// - a tap with two fingers scatters the swarm.
// Pause and quit are buttons of the page. Positions are window pixels of
// the game, as fractions: the page scales the canvas to fit its window.
class TouchGestures {
  public:
    // GLUT's numbers for the mouse's buttons.
    static constexpr int LEFT = 0;
    static constexpr int MIDDLE = 1;
    static constexpr int RIGHT = 2;
    // How far a tap may wander, in window pixels, and how long it may last.
    static constexpr double TAP_SLOP = 24;
    static constexpr double TAP_MS = 400;
    // Two fingers turn the blower once they have twisted this far, so that
    // a tap with two fingers, which always twists a little, scatters instead.
    static constexpr double TWIST_START_DEGREES = 5;
    static constexpr int WIDTH = 1024;
    static constexpr int HEIGHT = 768;

    void start(int id, double x, double y, double ms);
    void move(int id, double x, double y, TouchSink& sink);
    // playing: whether play shows, where a tap drops a desire.
    void end(int id, double x, double y, double ms, bool playing, TouchSink& sink);
    // A touch the browser took away: it ends, and is no tap.
    void cancel(int id, TouchSink& sink);
    // The game moved its pointer itself, as at the start and end of a turn.
    void warp(int x, int y);

    // The game's pointer, in window pixels.
    int pointerX = 0;
    int pointerY = 0;
    // Whether a twist holds the left button down.
    bool twisting = false;

  private:
    struct Finger {
        int id = -1;
        double startX = 0, startY = 0, x = 0, y = 0;
    };

    Finger* finger(int id);
    double fingersAngle() const;
    void steer(const Finger& f, TouchSink& sink);
    void twist(TouchSink& sink);
    void endTwist(TouchSink& sink);

    Finger fingers[2];
    int count = 0;
    // The gesture, from its first finger down to its last one up.
    double beganMs = 0;
    int mostFingers = 0;
    // Steered, twisted or slid: no tap any more.
    bool used = false;
    // The one finger left moves the pointer from where it was at this point.
    bool steering = false;
    int steerPointerX = 0, steerPointerY = 0;
    // The twist so far in degrees, and the fingers' last direction.
    double twisted = 0, lastAngle = 0;
    // The pointer when the turn began, after the game lifted it, and the
    // blower it turns about.
    double grabX = 0, grabY = 0, pivotX = 0, pivotY = 0;
};
