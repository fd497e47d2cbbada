#pragma once

// The sound in a page, played by the browser's own audio, whose mixer runs
// on a thread of its own: SDL's would mix and decode on the page's one
// thread, between its frames. The sound bank hands everything to it in a
// page (platform/web); the desktop builds have none of this.
//
// The browser starts sound only from a player's gesture: the first click,
// key or touch's end. Until then nothing is heard, and a voice asked for is
// dropped; the music starts from its beginning then.

// Opens the page's audio output; false where the browser has none.
bool openPageSound();
// Leaves the page's sound for good, as the game ends.
void closePageSound();

// Voice number's sound for the four playbacks of playPageVoice: interleaved
// signed 16-bit samples at rate, with the given channels.
void loadPageVoice(int number, const short* samples, int frames, int channels, int rate);
// Starts one playback of voice number; with playbacks already sounding, the
// one that has sounded longest is cut off for it.
void playPageVoice(int number, int playbacks);

// The longest music the page plays: the browser holds it decoded whole.
constexpr double MAX_HELD_SECONDS = 180;
// Starts the music at path looping, in place of any before it. The browser
// decodes it whole, so it takes only an MP3 whose length its frame headers
// bound (platform/decoders/Mp3Duration.h) to at most MAX_HELD_SECONDS; any
// other file leaves the page without music, and one line on the console
// says why. No file there yet is no music, without a word.
void playPageMusic(const char* path);

// Holds every sound where it is, or lets them all go on from there.
void pausePageSound(bool paused);
// Silences every sound, which plays on unheard, or lets them be heard again.
void mutePageSound(bool muted);
