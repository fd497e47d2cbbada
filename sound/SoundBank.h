#pragma once

struct Mix_Chunk;
class Mp3Stream;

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

// The looping background music and the buggies' seven voices. SDL2_mixer
// mixes and plays them, and this class is the only place that talks to it;
// the MP3 files are decoded by platform/decoders/Mp3Stream, the music while
// it plays. In a page the browser's own audio plays them instead
// (platform/PageSound.h), and the voices are handed to it decoded.
class SoundBank {
  public:
    static constexpr int SAMPLE_COUNT = VOICE_YUMMY;
    static constexpr int OUTPUT_RATE = 44100;
    static constexpr int PLAYBACKS_PER_SAMPLE = 4;
    // A voice is a short call, decoded whole at start-up: a bigger file, or
    // one that decodes to more sound, is refused and stays silent, as a
    // missing one does. The game's own voices are under 10 KB and 1 s.
    static constexpr long long MAX_VOICE_FILE_BYTES = 512 * 1024;
    static constexpr int MAX_VOICE_SECONDS = 10;

    // The current music stream; none until the first playMusic, nor when
    // the file is not an MP3 or there is no device; none in a page.
    Mp3Stream* music = nullptr;
    // Indexed by the sample's number, 1 to 7; slot 0 stays empty. A sample
    // that could not be loaded stays null and plays as silence. None in a
    // page, where the browser holds them.
    Mix_Chunk* samples[SAMPLE_COUNT + 1] = {};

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
};
