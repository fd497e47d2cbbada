#pragma once

#include "app/PlayerInput.h"

#include <cstdint>

// What a recorded or a replayed game needs of the game's own flow: to see
// the player's input before the game takes it, each frame's time, and the
// pause and the end that the game makes itself, and to pace the frames.
// Each function, as it is here, lets the game go on as it would unhooked.
class GameHook {
  public:
    // The one hook, or null when the game is neither recorded nor replayed.
    static GameHook* active;

    virtual ~GameHook() = default;

    // The player's input, before the game takes it: false when the game is
    // not to see it.
    virtual bool playerInput(const PlayerInput&) { return true; }
    // The world has stepped a frame, gapMs after the one before (the time
    // measured, before any limit).
    virtual void frameStepped(std::uint32_t) {}
    // The game is about to pause itself, its window put away: false when it
    // must not, the hook holding something of its own instead.
    virtual bool gamePauses() { return true; }
    // The game ends (Escape, the click on an end screen): false when the
    // hook ends it later, its own way.
    virtual bool gameEnds() { return true; }
    // Whether the frames come at the hook's pace, from an idle loop of its
    // own, whatever the game would want.
    virtual bool pacesFrames() const { return false; }
};
