#pragma once

#include <cstdio>

// A missing sound device makes ALSA and the sound server's client complain
// on standard error, and neither has a quiet setting SDL reaches; a game
// without a sound is not worth a word. Both speak through the C library's
// stderr stream, so while one of these lives only that stream is pointed
// elsewhere: the file descriptor stays, and sanitizer and crash reports,
// which write to it directly, still reach the terminal. Windows' stderr
// cannot be pointed elsewhere, and nothing there speaks up: there it
// changes nothing (platform/linux, platform/windows).
class MutedStderr {
  public:
    MutedStderr();
    ~MutedStderr();

    // The stream that the C library's stderr was before.
    std::FILE* saved = nullptr;
};
