#pragma once

#include "app/GameHook.h"
#include "replay/ReplayFile.h"

#include <cstdint>
#include <string>

// Plays a recording back: the recorded frame times go to the game's clock
// and the input events into the game's own handlers, in their order, and
// the world's digest is held against every check value of the recording.
// As the game's hook it takes the player's input away: in the window the
// player only pauses the playback (P) or ends it (Escape). In the window it
// plays at the recording's own pace, with its sound; without a window it
// steps the world as fast as it can, for a check.
class GameReplay : public GameHook {
  public:
    // Reads and checks the recording and hooks the replay to the game;
    // error says why it cannot be played.
    static bool load(const std::string& path, std::string& error);
    // The one replay, or null when the game is played.
    static GameReplay* active;

    bool playerInput(const PlayerInput& input) override;
    // A replay put away holds its playback instead, until the window shows
    // again: the world pauses only where the recording says so.
    bool gamePauses() override;
    // The game ends where its recording does, by the end record that
    // follows.
    bool gameEnds() override;
    // Its frames come at the recording's pace, from its own idle loop.
    bool pacesFrames() const override;

    // In the window: takes the game's clock, its frames and its idle loop;
    // call after the game has registered its callbacks.
    void takeWindow();
    // Without a window: plays the whole recording through and prints the
    // result; returns the exit status.
    int checkHeadless();
    // The same, in silence, for up to maxFrames frames, hooked to the game
    // meanwhile: the verdict is left to the caller.
    void playHeadless(std::uint32_t maxFrames = UINT32_MAX);

    // Plays the events up to the next frame and that frame, and compares
    // every check value on the way; false when the recording is over.
    bool playFrame(bool windowed);
    // P in the window pauses the playback and resumes it.
    void togglePlayback();
    // A window put away holds the playback, and the first frame it shows
    // again lifts the hold, whatever P did meanwhile: a window manager
    // reports a window hidden as it takes it in at start-up, with no P
    // to come.
    void holdPlayback();
    void liftHold();
    // The sound follows the playback, and its pace starts again from now.
    void goOnFromNow();
    // Whether the playback goes on: neither paused nor held.
    bool plays() const;
    // Holds the world's digest against a recorded one.
    void compare(std::uint64_t recorded);
    // One line on how the replay went.
    std::string verdict() const;
    // The status the game ends with: 0 when it played out as recorded (or
    // as far as the player watched), CUT_MATCH when it did up to where a
    // recording without its end stops, 1 when it differs.
    int exitStatus() const;
    static constexpr int CUT_MATCH = 3;

    ReplayFile file;
    std::uint32_t frame = 0;
    // The frame clock's time, as the recording tells it.
    std::uint32_t clockMs = 0;
    // The world's digest at the latest check.
    std::uint64_t digest = 0;
    // The first check that differed: after which frame, and both digests.
    bool differs = false;
    std::uint32_t differsAt = 0;
    std::uint64_t differentDigest = 0;
    std::uint64_t expected = 0;
    // The recording has been played to its last record.
    bool over = false;
    // Paused by the player who watches, not by the game.
    bool paused = false;
    // Held since the window was put away, until it shows again.
    bool held = false;
    // When the last frame was shown, by GLUT's clock.
    std::uint32_t shownAtMs = 0;
};
