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
    void tick();
    void update();
    void display();
    // One frame of the play scene: the world's step, then everything on the field.
    void playFrame();

    // Where the clock reads milliseconds from; GLUT's elapsed time unless a
    // test puts its own source here.
    static std::uint32_t (*readMilliseconds)();

    std::uint32_t previousMs = 0;
    std::uint32_t currentMs = 0;
    double frameTime = 0;
    bool initialised = false;

  private:
    FrameClock();
    static FrameClock* clock;
};
