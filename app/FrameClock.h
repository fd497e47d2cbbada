#pragma once

#include <cstdint>

// The heartbeat: measures the time between frames, steps the world and
// draws every frame for the current game state.
class FrameClock {
  public:
    // The longest step the world ever takes, however long a frame stalls.
    static constexpr double MAX_FRAME_STEP = 0.12;

    static FrameClock* instance();
    // Frees the clock and the sprite set on the way out.
    static void shutdown();

    // The GL state, and the loading of what the first frame needs
    // (app/GameLoader.h); throws what the loading throws.
    void init();
    // The game's start once what the title needs is loaded: the title, the
    // blower at the bottom centre.
    void startGame();
    // Measures the time since the previous tick; returns it in
    // milliseconds, before any limit.
    std::uint32_t tick();
    void update();
    // The world's step of a frame of the play scene, unless paused.
    void stepWorld();
    // One frame of the world, drawn or not: its time measured, the world's
    // step, and the hook told (a recorder writes the frame). Returns the
    // frame's time, as tick does.
    std::uint32_t step();
    // The start of a frame in the window: the step, and the buffers cleared
    // where the frame is not to draw over the last picture: after a stall,
    // and on a picture that an input has changed.
    void startFrame();
    void display();
    // Everything on the field: the background, the desires, the swarm, the
    // blower and the status text.
    void drawField();
    // Pauses the play scene or resumes it, wherever it shows; the title and
    // the instructions ignore it.
    void togglePause();
    // Whether the idle loop should ask for frames: while the window can be
    // seen and something on it moves. A still picture (the title, the
    // instructions, a paused field) needs none: it is drawn again only when
    // it changes or the window needs it (an expose, a resize).
    bool wantsFrames() const;
    // An input has changed what shows: one frame draws it, and frames go on
    // if it moves. The time spent on a still picture is no frame time.
    void pictureChanged();

    // Where the clock reads milliseconds from; GLUT's elapsed time unless a
    // test or a replay puts its own source here.
    static std::uint32_t (*readMilliseconds)();

    std::uint32_t previousMs = 0;
    std::uint32_t currentMs = 0;
    // How far the world moves on this frame: the seconds since the previous
    // tick, at most MAX_FRAME_STEP.
    double frameStep = 0;
    bool initialised = false;
    // Whether any of the window can be seen, as GLUT last reported it.
    bool shown = true;
    // Whether the next frame in the window starts from clear buffers, since
    // an input has changed the picture (the first frame of play).
    bool freshPicture = false;

  private:
    FrameClock();
    static FrameClock* clock;
};
