#pragma once

#include <cstddef>

// How long an MP3 file plays, in seconds, counted from its frame headers
// without decoding a sound: what a decoder that holds the whole sound at
// once must make room for. Only a plain file is counted: ID3v2 tags at its
// start, then MPEG Layer III frames of a standard bit rate one after
// another to its end (the last one may be cut short), then at most an ID3v1
// tag. Anything else (junk between frames, another layer, free-format bit
// rates) gives -1, since some decoder might find more sound in it than this
// count does.
double mp3Seconds(const unsigned char* bytes, std::size_t size);
