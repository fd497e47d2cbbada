#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

typedef struct mpg123_handle_struct mpg123_handle;

// One MP3 file, decoded by mpg123 piece by piece into the mixer's format:
// signed 16-bit samples at the output rate, with the output's channels,
// whatever the file's own rate and channels (mpg123 resamples). The
// voices and the music are both read through it, so both take the same
// files: a regular file that begins with an ID3v2 tag or an MPEG Layer III
// frame, and whose first frame mpg123 finds to be Layer III. Every frame is
// looked at before it is decoded, and one of another layer is damage: the
// decoder, told to keep quiet, still speaks of some of theirs. Junk in a
// file is skipped without a word, in the middle of play as at loading.
class Mp3Stream {
  public:
    std::FILE* file = nullptr;
    mpg123_handle* decoder = nullptr;
    // At its end the file starts again from its beginning.
    bool loop = false;
    // Whether the file gave any sound since it last started from its
    // beginning: a looping file that holds none ends instead.
    bool soundedSinceStart = false;
    // Nothing more will come: the end of a file that does not loop, or a
    // decoder error (what came before it stays).
    bool finished = false;
    // A frame looked at and found to be Layer III, not yet decoded.
    bool frameWaiting = false;
    // Decoded sound not yet handed out, in the decoder's own buffer.
    const std::uint8_t* pending = nullptr;
    std::size_t pendingBytes = 0;

    // The file at path, when it is a regular file of at most maxBytes that
    // begins as an MP3 and decodes; null otherwise.
    static Mp3Stream* open(const char* path, long long maxBytes, int outputRate,
                           int outputChannels);
    ~Mp3Stream();

    // Writes up to bytes of output into out and returns how many it wrote:
    // all of them, unless the sound has finished.
    int read(std::uint8_t* out, int bytes);

  private:
    bool startDecoder(int outputRate, int outputChannels);
    // Looks at the next frame; false at the end, at damage, or at a frame of
    // another layer.
    bool nextLayerThreeFrame();
    // Whether the frame read last waits to be decoded, and is Layer III.
    bool layerThreeWaits();
    // At the end or at damage: a looping file that gave sound starts again.
    void endOrStartAgain();
};
