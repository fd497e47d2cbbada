// Every input is a sound file, read as a voice is (decoded whole, up to the
// voices' bounds) and as the music is (looping, for a few seconds of sound),
// and its length counted from its frame headers, as a page does before the
// browser decodes its music.
// The reader promises silence on standard error whatever a file holds, so
// anything the decoder writes there is a finding like a crash.
#include "platform/decoders/Mp3Duration.h"
#include "platform/decoders/Mp3Stream.h"
#include "sound/SoundBank.h"
#include "tests/fuzz/FuzzInput.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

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

// What the libraries write to the C library's standard error while it
// lives; the file descriptor stays, so that the sanitizers' and the fuzzer's
// own reports still reach the log.
class HeardStderr {
  public:
    HeardStderr() : saved(stderr), heard(open_memstream(&text, &size)) {
        if (heard == nullptr) {
            std::perror("open_memstream");
            std::abort();
        }
        stderr = heard;
    }
    ~HeardStderr() {
        stderr = saved;
        std::fclose(heard);
        std::free(text);
    }
    // Ends the run as a finding when anything was written.
    void expectNothing() {
        std::fflush(heard);
        if (size > 0) {
            std::string said(text, size);
            std::fprintf(saved, "mp3_fuzz: the decoder wrote %zu lines on standard error: %s\n",
                         static_cast<std::size_t>(std::count(said.begin(), said.end(), '\n')),
                         said.substr(0, said.find('\n')).c_str());
            std::abort();
        }
    }

  private:
    std::FILE* saved;
    char* text = nullptr;
    std::size_t size = 0;
    std::FILE* heard;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string& path = fuzzInputFile(".mp3");
    writeFuzzInput(path, data, size);
    HeardStderr heard;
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
    heard.expectNothing();
    double seconds = mp3Seconds(data, size);
    // Not one frame is shorter than 72 bytes, nor holds more than 72 ms.
    if (seconds != -1 && (seconds <= 0 || seconds > (size / 72.0 + 1) * 0.072)) {
        std::fprintf(stderr, "mp3_fuzz: %zu bytes counted as %g s\n", size, seconds);
        std::abort();
    }
    return 0;
}
