#include "sound/SoundBank.h"

#include "platform/PageSound.h"

// The page's half of the sound bank: the browser's own audio plays every
// sound (platform/PageSound.h), and holds the voices it is handed.

int SoundBank::openOutput() {
    return openPageSound() ? OUTPUT_CHANNELS : 0;
}

void SoundBank::takeVoice(Voice number, const std::vector<std::uint8_t>& sound, int channels) {
    int frames = int(sound.size() / (channels * sizeof(std::int16_t)));
    loadPageVoice(number, reinterpret_cast<const short*>(sound.data()), frames, channels,
                  OUTPUT_RATE);
}

void SoundBank::playVoice(int number) {
    playPageVoice(number, PLAYBACKS_PER_SAMPLE);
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
