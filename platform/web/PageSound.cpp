#include "platform/PageSound.h"

#include "platform/decoders/Mp3Duration.h"
#include "platform/decoders/RegularFile.h"

#include <climits>
#include <cstdio>
#include <vector>

namespace {

// Three minutes of the richest MP3 there is (320 kbit/s) fit; the game's
// own music is 1 MB.
constexpr long long MAX_MUSIC_FILE_BYTES = 8 * 1024 * 1024;

} // namespace

// The page's side, in web/library.js.
extern "C" {
int zavrelle_sound_open();
void zavrelle_sound_close();
void zavrelle_sound_voice(int number, const short* samples, int frames, int channels, int rate);
void zavrelle_sound_play(int number, int playbacks);
// No bytes: no music, and why, if anything is to be said.
void zavrelle_sound_music(const unsigned char* bytes, int size, const char* refusal);
void zavrelle_sound_pause(int paused);
void zavrelle_sound_mute(int muted);
}

bool openPageSound() {
    return zavrelle_sound_open() != 0;
}

void closePageSound() {
    zavrelle_sound_close();
}

void loadPageVoice(int number, const short* samples, int frames, int channels, int rate) {
    zavrelle_sound_voice(number, samples, frames, channels, rate);
}

void playPageVoice(int number, int playbacks) {
    zavrelle_sound_play(number, playbacks);
}

void playPageMusic(const char* path) {
    // The music comes after the title: until it has, there is none.
    long long bytes = 0;
    std::FILE* opened = openRegularFile(path, LLONG_MAX, bytes);
    if (opened == nullptr) {
        zavrelle_sound_music(nullptr, 0, nullptr);
        return;
    }
    std::vector<unsigned char> file;
    const char* refusal = nullptr;
    if (bytes > MAX_MUSIC_FILE_BYTES) {
        refusal = "the file is over 8 MB";
    } else {
        file.resize(std::size_t(bytes));
        double seconds = std::fread(file.data(), 1, file.size(), opened) == file.size()
                             ? mp3Seconds(file.data(), file.size())
                             : -1;
        refusal = seconds < 0                  ? "the file is no plain MP3"
                  : seconds > MAX_HELD_SECONDS ? "it plays longer than three minutes"
                                               : nullptr;
    }
    std::fclose(opened);
    // The browser decodes a copy.
    zavrelle_sound_music(refusal == nullptr ? file.data() : nullptr,
                         refusal == nullptr ? int(file.size()) : 0, refusal);
}

void pausePageSound(bool paused) {
    zavrelle_sound_pause(paused ? 1 : 0);
}

void mutePageSound(bool muted) {
    zavrelle_sound_mute(muted ? 1 : 0);
}
