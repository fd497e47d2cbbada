#pragma once

#include <cstdint>

// The heartbeat: measures the time between frames, runs the one-time set-up
// and draws every frame for the current game state.
class FrameClock {
  public:
    // The longest step the world ever takes, however long a frame stalls.
    static constexpr double MAX_FRAME_STEP = 0.12;

    static FrameClock* instance();
    // Frees the clock and the sprite set on the way out.
    static void shutdown();

    void init();
    // Starts the music from its beginning, held if the game is paused. The
    // page calls it again once the music file, fetched after the title, has
    // landed in the game's folder.
    void startMusic();
    // The game's start once what the title needs is loaded: the title, the
    // blower at the bottom centre.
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
    // seen and something on it moves. A still picture (the title, the
    // instructions, a paused field) needs none: it is drawn again only when
    // it changes or the window needs it (an expose, a resize).
    bool wantsFrames() const;
    // An input has changed what shows: one frame draws it, and frames go on
    // if it moves. The time spent on a still picture is no frame time.
    void pictureChanged();

    // Where the clock reads milliseconds from; GLUT's elapsed time unless a
    // test puts its own source here.
    static std::uint32_t (*readMilliseconds)();

    std::uint32_t previousMs = 0;
    std::uint32_t currentMs = 0;
    // The milliseconds the last tick measured, before any limit: what a
    // recording keeps of the frame, so that its replay measures the same.
    std::uint32_t gapMs = 0;
    // How far the world moves on this frame: the seconds since the previous
    // tick, at most MAX_FRAME_STEP.
    double frameStep = 0;
    bool initialised = false;
    // What a page builds after its title, in the order the player wants
    // them: the first click shows the instructions, the second starts play.
    // The desktop builds them all in init, in the designed order.
    enum LatePiece {
        INSTRUCTIONS_PIECE,
        SOUND_PIECE,
        BACKGROUND_PIECE,
        SPRITES_PIECE,
        FONT_PIECE,
        LATE_PIECES
    };
    // How many of them are built, in that order.
    int piecesBuilt = LATE_PIECES;
    // Whether any of the window can be seen, as GLUT last reported it.
    bool shown = true;
    // A replay checked without a window: the world steps, and nothing
    // touches GL, which a page without its context would not survive.
    bool headless = false;

  private:
    FrameClock();
    // The pieces a page's start-up leaves for its idle time, one a call.
    static void buildNextPiece();
    // Builds the pieces not built yet up to last, before a frame that shows
    // them; false when one failed and the game has ended.
    bool buildUpTo(int last);
    void buildPiece(int piece);
    static FrameClock* clock;
};
