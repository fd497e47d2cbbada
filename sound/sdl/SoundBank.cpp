#include "sound/SoundBank.h"

#include "platform/MutedStderr.h"
#include "platform/decoders/Mp3Stream.h"
#include "sound/sdl/MixerSounds.h"

#include <atomic>
#include <climits>
#include <cstring>

// The game's main is its own, not SDL's: SDL is told so before it starts.
#define SDL_MAIN_HANDLED
#include <SDL.h>
#include <SDL_mixer.h>

// The desktop's half of the sound bank: SDL2_mixer mixes and plays every
// sound, and this is the only place that talks to it.

namespace {

// Mixer buffer length in sample frames: about 23 ms at the output rate.
constexpr int MIXER_FRAMES = 1024;

// Sample n owns the mixer channels 4(n-1) to 4n-1, tagged with n, so that
// one voice can never take over another voice's playbacks.
int firstChannel(int number) {
    return (number - 1) * SoundBank::PLAYBACKS_PER_SAMPLE;
}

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

int SoundBank::openOutput() {
    for (Mix_Chunk*& sample : MixerSounds::instance()->samples) {
        sample = nullptr;
    }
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
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 ||
            Mix_OpenAudioDevice(OUTPUT_RATE, AUDIO_S16SYS, OUTPUT_CHANNELS, MIXER_FRAMES, nullptr,
                                0) != 0) {
            return 0;
        }
    }
    // The mixer keeps its music across devices: a new bank starts with none.
    Mix_HookMusic(nullptr, nullptr);
    Mix_AllocateChannels(SAMPLE_COUNT * PLAYBACKS_PER_SAMPLE);
    for (int number = 1; number <= SAMPLE_COUNT; ++number) {
        Mix_GroupChannels(firstChannel(number), firstChannel(number) + PLAYBACKS_PER_SAMPLE - 1,
                          number);
    }
    return outputChannels();
}

// Copied into the mixer's format; a voice the mixer cannot take stays silent.
void SoundBank::takeVoice(Voice number, const std::vector<std::uint8_t>& sound, int) {
    Uint8* kept = static_cast<Uint8*>(SDL_malloc(sound.size()));
    if (kept == nullptr) {
        return;
    }
    std::memcpy(kept, sound.data(), sound.size());
    Mix_Chunk* chunk = Mix_QuickLoad_RAW(kept, Uint32(sound.size()));
    if (chunk == nullptr) {
        SDL_free(kept);
        return;
    }
    // The chunk owns its sound, as a loaded one does.
    chunk->allocated = 1;
    MixerSounds::instance()->samples[number] = chunk;
}

void SoundBank::playVoice(int number) {
    Mix_Chunk* sample = MixerSounds::instance()->samples[number];
    if (sample == nullptr) {
        return;
    }
    int channel = Mix_GroupAvailable(number);
    if (channel == -1) {
        // All four are busy: the one that has sounded longest starts again.
        channel = Mix_GroupOldest(number);
    }
    if (channel != -1) {
        Mix_PlayChannel(channel, sample, 0);
    }
}

void SoundBank::playMusic(const char* path) {
    Mp3Stream*& music = MixerSounds::instance()->music;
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
        Mp3Stream* music = MixerSounds::instance()->music;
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
