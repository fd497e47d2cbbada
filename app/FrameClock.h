#pragma once

#include <cstdint>

// The heartbeat: measures the time between frames, runs the one-time set-up
// and draws every frame for the current game state.
class FrameClock {
  public:
    // The longest step the world ever takes, however long a frame stalls.
    static constexpr double MAX_FRAME_TIME = 0.12;

    static FrameClock* instance();
    // Frees the clock and the sprite set on the way out.
    static void shutdown();

    void init();
    // The game's start once everything is loaded: the title, the blower at
    // the bottom centre.
    void startGame();
    void tick();
    void update();
    // The world's step of a frame of the play scene, unless paused.
    void stepWorld();
    void display();
    // One frame of the play scene: the world's step, then everything on the field.
    void playFrame();
    // Pauses the play scene or resumes it, wherever it shows; the title and
    // the instructions ignore it.
    void togglePause();
    // Whether the idle loop should ask for frames: while the window can be
    // seen and the game is not paused. A still picture needs none.
    bool wantsFrames() const;

    // Where the clock reads milliseconds from; GLUT's elapsed time unless a
    // test puts its own source here.
    static std::uint32_t (*readMilliseconds)();

    std::uint32_t previousMs = 0;
    std::uint32_t currentMs = 0;
    double frameTime = 0;
    bool initialised = false;
    // Whether any of the window can be seen, as GLUT last reported it.
    bool shown = true;

  private:
    FrameClock();
    static FrameClock* clock;
};
