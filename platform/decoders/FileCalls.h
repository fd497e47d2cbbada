#pragma once

#include <cstdio>

// The system's own calls beneath platform/decoders/RegularFile, on a file
// descriptor: each build's (platform/decoders/posix for Linux and the page,
// platform/decoders/windows).

// A descriptor open for reading, or -1. The opening never waits, and the
// descriptor is kept out of child processes.
int openWithoutWaiting(const char* path);
// Whether the file is a regular one; its size goes into bytes.
bool isRegular(int fd, long long& bytes);
int closeFile(int fd);
// What read gives: the count read, 0 at the end, or -1 with errno set.
long long readSome(int fd, unsigned char* into, unsigned bytes);
// A stream over the descriptor, or null.
std::FILE* streamOf(int fd);
