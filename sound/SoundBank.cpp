#include "sound/SoundBank.h"

#include "platform/decoders/Mp3Stream.h"

#include <memory>

namespace {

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

void SoundBank::init() {
    int channels = openOutput();
    opened = channels > 0;
    if (!opened) {
        return;
    }
    setMuted(muted);
    // Decoded whole into memory now, so that a voice starts at once.
    for (const SampleFile& file : SAMPLE_FILES) {
        std::vector<std::uint8_t> sound;
        if (decodeVoice(file.path, channels, sound)) {
            takeVoice(file.number, sound, channels);
        }
    }
}

void SoundBank::playSample(int number) {
    if (opened && number >= 1 && number <= SAMPLE_COUNT) {
        playVoice(number);
    }
}
