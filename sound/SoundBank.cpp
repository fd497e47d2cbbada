#include "sound/SoundBank.h"

#include "platform/decoders/Mp3Stream.h"

#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#ifdef __EMSCRIPTEN__
#include "platform/PageSound.h"
#else
// The game's main is its own, not SDL's: SDL is told so before it starts.
#define SDL_MAIN_HANDLED
#include <SDL.h>
#include <SDL_mixer.h>
#include <atomic>
#endif

namespace {

constexpr int OUTPUT_CHANNELS = 2;

struct SampleFile {
    Voice number;
    const char* path;
};

// In the order they are loaded, which is not the order of their numbers.
constexpr SampleFile SAMPLE_FILES[SoundBank::SAMPLE_COUNT] = {
    {VOICE_AAAAH, "./audio/aaaah.mp3"}, {VOICE_NO, "./audio/no.mp3"},
    {VOICE_OHNO, "./audio/ohno.mp3"},   {VOICE_SQUIBBLE, "./audio/squibble.mp3"},
    {VOICE_HELP, "./audio/help.mp3"},   {VOICE_UNGH, "./audio/ungh.mp3"},
    {VOICE_YUMMY, "./audio/yummy.mp3"},
};

// A voice decoded whole into signed 16-bit samples at the output rate, with
// the given channels; false when the file is no MP3, is too big, or decodes
// to nothing or to too much.
bool decodeVoice(const char* path, int channels, std::vector<std::uint8_t>& sound) {
    std::unique_ptr<Mp3Stream> stream(
        Mp3Stream::open(path, SoundBank::MAX_VOICE_FILE_BYTES, SoundBank::OUTPUT_RATE, channels));
    if (!stream) {
        return false;
    }
    const std::size_t limit = std::size_t(SoundBank::MAX_VOICE_SECONDS) * SoundBank::OUTPUT_RATE *
                              channels * sizeof(std::int16_t);
    std::uint8_t block[4096];
    while (!stream->finished) {
        int got = stream->read(block, sizeof block);
        if (sound.size() + got > limit) {
            return false;
        }
        sound.insert(sound.end(), block, block + got);
    }
    return !sound.empty();
}

} // namespace

SoundBank* SoundBank::instance() {
    static SoundBank* bank = new SoundBank();
    return bank;
}

#ifdef __EMSCRIPTEN__

// In a page the browser's own audio plays every sound (platform/PageSound.h).

void SoundBank::init() {
    opened = openPageSound();
    if (!opened) {
        return;
    }
    setMuted(muted);
    for (const SampleFile& file : SAMPLE_FILES) {
        std::vector<std::uint8_t> sound;
        if (decodeVoice(file.path, OUTPUT_CHANNELS, sound)) {
            int frames = int(sound.size() / (OUTPUT_CHANNELS * sizeof(std::int16_t)));
            loadPageVoice(file.number, reinterpret_cast<const short*>(sound.data()), frames,
                          OUTPUT_CHANNELS, OUTPUT_RATE);
        }
    }
}

void SoundBank::playSample(int number) {
    if (opened && number >= 1 && number <= SAMPLE_COUNT) {
        playPageVoice(number, PLAYBACKS_PER_SAMPLE);
    }
}

void SoundBank::playMusic(const char* path) {
    if (opened) {
        playPageMusic(path);
    }
}

void SoundBank::setPaused(bool paused) {
    if (opened) {
        pausePageSound(paused);
    }
}

void SoundBank::setMuted(bool mute) {
    muted = mute;
    if (opened) {
        mutePageSound(muted);
    }
}

#else

namespace {

// Mixer buffer length in sample frames: about 23 ms at the output rate.
constexpr int MIXER_FRAMES = 1024;

// Sample n owns the mixer channels 4(n-1) to 4n-1, tagged with n, so that
// one voice can never take over another voice's playbacks.
int firstChannel(int number) {
    return (number - 1) * SoundBank::PLAYBACKS_PER_SAMPLE;
}

// A missing device makes ALSA and the sound server's client complain on
// standard error, and neither has a quiet setting SDL reaches; a game
// without a sound is not worth a word. Both speak through the C library's
// stderr stream, so only that stream is pointed elsewhere while the device
// opens: the file descriptor stays, and sanitizer and crash reports, which
// write to it directly, still reach the terminal. The audio thread may
// still hold the quiet stream when it is given back, so it is opened once
// and kept.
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

// SDL's own messages, such as the disk driver's warning, are no player's
// business either, for the whole run.
void dropSdlMessage(void*, int, SDL_LogPriority, const char*) {}

// The output's channels, or 0 when no device is open.
int outputChannels() {
    int rate = 0;
    Uint16 format = 0;
    int channels = 0;
    return Mix_QuerySpec(&rate, &format, &channels) == 1 ? channels : 0;
}

// A voice decoded whole into the mixer's format; null when decodeVoice
// finds nothing to play.
Mix_Chunk* loadVoice(const char* path, int channels) {
    std::vector<Uint8> sound;
    if (!decodeVoice(path, channels, sound)) {
        return nullptr;
    }
    Uint8* kept = static_cast<Uint8*>(SDL_malloc(sound.size()));
    if (kept == nullptr) {
        return nullptr;
    }
    std::memcpy(kept, sound.data(), sound.size());
    Mix_Chunk* chunk = Mix_QuickLoad_RAW(kept, Uint32(sound.size()));
    if (chunk == nullptr) {
        SDL_free(kept);
        return nullptr;
    }
    // The chunk owns its sound, as a loaded one does.
    chunk->allocated = 1;
    return chunk;
}

// Whether the player has muted the game; read by the mixer's thread.
std::atomic<bool> musicMuted{false};

// The mixer's thread asks for the music here; once the file has ended for
// good, silence follows. Muted, the music goes on unheard, so that it is
// further on when it is heard again, as a muted radio is.
void mixMusic(void* music, Uint8* out, int bytes) {
    int filled = static_cast<Mp3Stream*>(music)->read(out, bytes);
    std::memset(out + filled, 0, std::size_t(bytes - filled));
    if (musicMuted) {
        std::memset(out, 0, std::size_t(filled));
    }
}

// The voices' loudness for the mixer: none while muted.
int voiceVolume(bool muted) {
    return muted ? 0 : MIX_MAX_VOLUME;
}

} // namespace

void SoundBank::init() {
    // SDL did not start the program, so it must be told that all is ready.
    SDL_SetMainReady();
    // GLUT owns the program's events: SDL must not swallow Ctrl-C and kill,
    // since nothing here would ever read them back.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_LogSetOutputFunction(dropSdlMessage, nullptr);
    {
        MutedStderr quiet;
        // No changes allowed: SDL converts for whatever the device wants, so
        // the mixer itself always runs at the output rate.
        opened = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 &&
                 Mix_OpenAudioDevice(OUTPUT_RATE, AUDIO_S16SYS, OUTPUT_CHANNELS, MIXER_FRAMES,
                                     nullptr, 0) == 0;
    }
    if (!opened) {
        return;
    }
    // The mixer keeps its music across devices: a new bank starts with none.
    Mix_HookMusic(nullptr, nullptr);
    Mix_AllocateChannels(SAMPLE_COUNT * PLAYBACKS_PER_SAMPLE);
    for (int number = 1; number <= SAMPLE_COUNT; ++number) {
        Mix_GroupChannels(firstChannel(number), firstChannel(number) + PLAYBACKS_PER_SAMPLE - 1,
                          number);
    }
    setMuted(muted);
    // Decoded whole into memory now, so that a voice starts at once.
    int channels = outputChannels();
    for (const SampleFile& file : SAMPLE_FILES) {
        samples[file.number] = loadVoice(file.path, channels);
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
    // The mixer's thread reads the music: it lets go of the old one first.
    Mix_HookMusic(nullptr, nullptr);
    delete music;
    music = nullptr;
    int channels = outputChannels();
    if (channels == 0) {
        return;
    }
    // Streamed from its file while it plays, looping for the whole run.
    music = Mp3Stream::open(path, LLONG_MAX, OUTPUT_RATE, channels);
    if (music != nullptr) {
        music->loop = true;
        Mix_HookMusic(mixMusic, music);
    }
}

void SoundBank::setPaused(bool paused) {
    if (!opened) {
        return;
    }
    // Channel -1 is every voice's channel at once. The mixer's pause does
    // not reach music of the game's own decoding: unhooked, it stands where
    // it is.
    if (paused) {
        Mix_HookMusic(nullptr, nullptr);
        Mix_Pause(-1);
    } else {
        if (music != nullptr) {
            Mix_HookMusic(mixMusic, music);
        }
        Mix_Resume(-1);
    }
}

void SoundBank::setMuted(bool mute) {
    muted = mute;
    musicMuted = mute;
    if (opened) {
        // Channel -1 is every voice's channel at once; a play keeps the
        // loudness of its channel.
        Mix_Volume(-1, voiceVolume(muted));
    }
}

#endif
