#pragma once

// Tells the desktop which program the window belongs to: the X11 class
// ("zavrelle", "Zavrelle"), by which taskbars and docks match it with the
// menu entry, and the game's icon at 48 and 64 pixels, read from
// images/icon48.png and images/icon64.png in the data folder. An icon file
// that is missing or bad is left out, and without either the window has no
// icon of its own; nothing else changes. Call it once, right after the
// window has been created and before its size hints are fixed, which map
// it again for the window manager to read. Nothing happens on Windows, where
// the icon is the executable's own.
void setWindowIdentity();
