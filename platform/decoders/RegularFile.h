#pragma once

#include <cstdio>
#include <vector>

// Every file the game reads is untrusted, and some names lead to no file at
// all: opening a named pipe waits for a writer, and reading a link to a pipe
// or a terminal waits for its input, both for good. These open a name without
// waiting, look at what it is, and take it only when it is a regular file of
// at most maxBytes; everything is then read from that one opening, never
// from the name again.

// The file, open for reading from its start, or null when it is missing,
// unreadable, no regular file or bigger than maxBytes. Its size goes into
// bytes.
std::FILE* openRegularFile(const char* path, long long maxBytes, long long& bytes);

// The whole file, read into contents; false, with contents empty, whenever
// openRegularFile would give null, or when the file grows past maxBytes
// while it is read.
bool readRegularFile(const char* path, long long maxBytes, std::vector<unsigned char>& contents);
