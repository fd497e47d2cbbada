#pragma once

#include "sound/SoundBank.h"

struct Mix_Chunk;
class Mp3Stream;

// What SDL2_mixer holds for the sound bank on the desktop. The mixer is one
// per process, with one device, one set of channels and one music hook, and
// so is this: each opening of the sound bank's output starts its voices
// afresh.
struct MixerSounds {
    // The current music stream; none until the first playMusic, nor when
    // the file is not an MP3 or there is no device.
    Mp3Stream* music = nullptr;
    // Indexed by the sample's number, 1 to 7; slot 0 stays empty. A sample
    // that could not be loaded stays null and plays as silence.
    Mix_Chunk* samples[SoundBank::SAMPLE_COUNT + 1] = {};

    static MixerSounds* instance();
};
