#pragma once

#include <cstddef>
#include <string>

// A recording goes straight to its file, record by record, through no
// buffer of the C library's: a game killed at any moment leaves only whole
// records behind, and every failure to write is seen at once. Each platform
// opens, locks and writes it its own way.

// Opens path for a new recording, the descriptor or -1 with error saying
// why. A name that exists is refused unless replace is set; then it must be
// a regular file that no other game is recording into, and is emptied only
// once it is held. Never waits: a named pipe or a device is refused.
int createRecordingFile(const char* path, bool replace, std::string& error);

// Writes some of the size bytes at bytes, at least one: how many, or -1
// with errno saying why none could be written.
long long writeToRecordingFile(int file, const char* bytes, std::size_t size);

// Closes the file; false, with errno saying why, when what was written may
// be lost.
bool closeRecordingFile(int file);
