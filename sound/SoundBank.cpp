#include "sound/SoundBank.h"

// The game's main is its own, not SDL's: SDL is told so before it starts.
#define SDL_MAIN_HANDLED
#include <SDL.h>
#include <SDL_mixer.h>
#include <cstdio>

namespace {

// Mixer buffer length in sample frames: about 23 ms at the output rate.
constexpr int MIXER_FRAMES = 1024;
constexpr int OUTPUT_CHANNELS = 2;

struct SampleFile {
    int number;
    const char* path;
};

// In the order they are loaded, which is not the order of their numbers.
constexpr SampleFile SAMPLE_FILES[SoundBank::SAMPLE_COUNT] = {
    {1, "./audio/aaaah.mp3"},    {2, "./audio/no.mp3"},   {3, "./audio/ohno.mp3"},
    {6, "./audio/squibble.mp3"}, {4, "./audio/help.mp3"}, {5, "./audio/ungh.mp3"},
    {7, "./audio/yummy.mp3"},
};

// Sample n owns the mixer channels 4(n-1) to 4n-1, tagged with n, so that
// one voice can never take over another voice's playbacks.
int firstChannel(int number) {
    return (number - 1) * SoundBank::PLAYBACKS_PER_SAMPLE;
}

// A missing device makes ALSA complain on standard error, and a broken MP3
// makes its decoder do the same; a game without a sound is not worth a
// word. Both speak through the C library's stderr stream, so only that
// stream is pointed elsewhere while the bank opens and loads: the file
// descriptor stays, and sanitizer and crash reports, which write to it
// directly, still reach the terminal. The audio thread may still hold the
// quiet stream when it is given back, so it is opened once and kept.
struct MutedStderr {
#ifdef __GLIBC__
    std::FILE* saved = stderr;

    MutedStderr() {
        static std::FILE* nowhere = std::fopen("/dev/null", "w");
        if (nowhere != nullptr) {
            stderr = nowhere;
        }
    }
    ~MutedStderr() {
        stderr = saved;
    }
#else
    MutedStderr() {}
#endif
};

} // namespace

SoundBank* SoundBank::instance() {
    static SoundBank* bank = new SoundBank();
    return bank;
}

void SoundBank::init() {
    // SDL did not start the program, so it must be told that all is ready.
    SDL_SetMainReady();
    // GLUT owns the program's events: SDL must not swallow Ctrl-C and kill,
    // since nothing here would ever read them back.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    MutedStderr quiet;
    // No changes allowed: SDL converts for whatever the device wants, so
    // the mixer itself always runs at the output rate.
    opened = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 &&
             Mix_OpenAudioDevice(OUTPUT_RATE, AUDIO_S16SYS, OUTPUT_CHANNELS, MIXER_FRAMES, nullptr,
                                 0) == 0;
    if (!opened) {
        return;
    }
    Mix_Init(MIX_INIT_MP3);
    Mix_AllocateChannels(SAMPLE_COUNT * PLAYBACKS_PER_SAMPLE);
    for (int number = 1; number <= SAMPLE_COUNT; ++number) {
        Mix_GroupChannels(firstChannel(number), firstChannel(number) + PLAYBACKS_PER_SAMPLE - 1,
                          number);
    }
    // Decoded whole into memory now, so that a voice starts at once.
    for (const SampleFile& file : SAMPLE_FILES) {
        samples[file.number] = Mix_LoadWAV(file.path);
    }
}

void SoundBank::playSample(int number) {
    if (number < 1 || number > SAMPLE_COUNT || samples[number] == nullptr) {
        return;
    }
    int channel = Mix_GroupAvailable(number);
    if (channel == -1) {
        // All four are busy: the one that has sounded longest starts again.
        channel = Mix_GroupOldest(number);
    }
    if (channel != -1) {
        Mix_PlayChannel(channel, samples[number], 0);
    }
}

void SoundBank::playMusic(const char* path) {
    if (music != nullptr) {
        Mix_FreeMusic(music);
    }
    // Streamed from its file while it plays, looping for the whole run.
    {
        MutedStderr quiet;
        music = Mix_LoadMUS(path);
    }
    if (music != nullptr) {
        Mix_PlayMusic(music, -1);
    }
}

void SoundBank::setPaused(bool paused) {
    if (!opened) {
        return;
    }
    // Channel -1 is every voice's channel at once.
    if (paused) {
        Mix_PauseMusic();
        Mix_Pause(-1);
    } else {
        Mix_ResumeMusic();
        Mix_Resume(-1);
    }
}
