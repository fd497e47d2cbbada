#pragma once

// Whether GLUT has been set up and has made the game's window: before, the
// cursor calls change only their counter.
bool glutWindowExists();
