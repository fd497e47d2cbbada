#pragma once

#include <string>

// A name as the game's messages show it, on one line whatever it holds:
// every control character (a line feed, a carriage return, an escape that a
// terminal would obey) is written out as a C escape such as \n or \x1b.
// Everything else, letters of any script in UTF-8 included, is kept.
std::string printable(const std::string& text);
