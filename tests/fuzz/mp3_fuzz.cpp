// Every input is a sound file, read as a voice is (decoded whole, up to the
// voices' bounds) and as the music is (looping, for a few seconds of sound).
#include "platform/decoders/Mp3Stream.h"
#include "sound/SoundBank.h"
#include "tests/fuzz/FuzzInput.h"

#include <climits>
#include <memory>

namespace {

constexpr int CHANNELS = 2;
constexpr int FRAME_BYTES = CHANNELS * 2;
constexpr int MUSIC_SECONDS = 3;

// Reads until the stream ends or has given that many bytes.
void drain(Mp3Stream& stream, long long most) {
    static std::uint8_t block[4096];
    for (long long given = 0; given < most && !stream.finished;) {
        given += stream.read(block, sizeof block);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string& path = fuzzInputFile(".mp3");
    writeFuzzInput(path, data, size);
    const long long voiceBytes =
        (long long)SoundBank::MAX_VOICE_SECONDS * SoundBank::OUTPUT_RATE * FRAME_BYTES;
    std::unique_ptr<Mp3Stream> voice(Mp3Stream::open(path.c_str(), SoundBank::MAX_VOICE_FILE_BYTES,
                                                     SoundBank::OUTPUT_RATE, CHANNELS));
    if (voice) {
        drain(*voice, voiceBytes + 1);
    }
    std::unique_ptr<Mp3Stream> music(
        Mp3Stream::open(path.c_str(), LLONG_MAX, SoundBank::OUTPUT_RATE, CHANNELS));
    if (music) {
        music->loop = true;
        drain(*music, (long long)MUSIC_SECONDS * SoundBank::OUTPUT_RATE * FRAME_BYTES);
    }
    return 0;
}
