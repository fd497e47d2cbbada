#pragma once

#include <cstdint>
#include <vector>

// The buggies' voices, by the numbers playSample takes. A buggy in flight
// cries one of the first four, which therefore follow one another; the swarm
// calls out squibble or yummy; ungh is loaded but never called.
enum Voice : int {
    VOICE_AAAAH = 1,
    VOICE_NO,
    VOICE_OHNO,
    VOICE_HELP,
    VOICE_UNGH,
    VOICE_SQUIBBLE,
    VOICE_YUMMY,
};

// The looping background music and the buggies' seven voices. Each build
// plays them its own way, and CMake picks the half that does: SDL2_mixer on
// the desktop (sound/sdl), the browser's own audio in a page (sound/page,
// over platform/PageSound.h). Which files the voices come from, their
// decoding and their bounds are the same for both, and are here; the MP3
// files are decoded by platform/decoders/Mp3Stream.
class SoundBank {
  public:
    static constexpr int SAMPLE_COUNT = VOICE_YUMMY;
    static constexpr int OUTPUT_RATE = 44100;
    static constexpr int OUTPUT_CHANNELS = 2;
    static constexpr int PLAYBACKS_PER_SAMPLE = 4;
    // A voice is a short call, decoded whole at start-up: a bigger file, or
    // one that decodes to more sound, is refused and stays silent, as a
    // missing one does. The game's own voices are under 10 KB and 1 s.
    static constexpr long long MAX_VOICE_FILE_BYTES = 512 * 1024;
    static constexpr int MAX_VOICE_SECONDS = 10;

    static SoundBank* instance();

    void init();
    // A Voice; any other number is ignored.
    void playSample(int number);
    void playMusic(const char* path);
    // Holds the music and every voice where they are, or lets them go on.
    void setPaused(bool paused);
    // Silences the music and every voice, which play on unheard, or lets
    // them be heard again; the player's choice lasts for the run only.
    void setMuted(bool muted);

    // Whether the audio output opened; without it there is nothing to pause.
    bool opened = false;
    bool muted = false;

  private:
    // The build's half. Opens the output and returns its channels, or 0
    // when there is none.
    int openOutput();
    // Takes voice number, decoded whole: signed 16-bit samples at the
    // output rate, with the output's channels.
    void takeVoice(Voice number, const std::vector<std::uint8_t>& sound, int channels);
    // Starts one playback of a voice that was taken, or of silence.
    void playVoice(int number);
};
