#pragma once

// Whether GLUT has been set up and has made the game's window: before, the
// cursor calls change only their counter. A page's canvas is its window,
// there before the game starts (platform/freeglut, platform/web).
bool glutWindowExists();
