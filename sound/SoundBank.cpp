#include "sound/SoundBank.h"

SoundBank* SoundBank::instance() {
    static SoundBank* bank = new SoundBank();
    return bank;
}

void SoundBank::init() {}
void SoundBank::playSample(int) {}
void SoundBank::playMusic(const char*) {}
