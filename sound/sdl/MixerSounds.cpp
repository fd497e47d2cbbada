/*
 * Builds the mixer's one shared record on first use and never deletes it.
 */
#include "sound/sdl/MixerSounds.h"

MixerSounds* MixerSounds::instance() {
    static MixerSounds* sounds = new MixerSounds();
    return sounds;
}
