#pragma once

#include <cstdio>

// The system's own calls beneath platform/decoders/RegularFile: each
// build's (platform/decoders/posix for Linux and the page,
// platform/decoders/windows).

// The file open for reading from its start, or null. The opening never
// waits, and the file is kept out of child processes.
std::FILE* openWithoutWaiting(const char* path);
// The size of the open file, or -1 when it is no regular file.
long long regularFileBytes(std::FILE* file);
