#include "platform/Mp3Stream.h"

#include <SDL.h>
#include <mpg123.h>
#include <sys/stat.h>
#include <sys/types.h>

namespace {

// Decoded samples are taken from mpg123 this much at a time.
constexpr std::size_t DECODE_BYTES = 8192;
// A damaged stretch of a file this long is skipped to the next good frame;
// mpg123 gives up after 1 KB of its own accord.
constexpr long RESYNC_BYTES = 64 * 1024;

// An ID3v2 tag, or the header of an MPEG Layer III frame with a valid
// version, bit rate and sample rate.
bool beginsAsMp3(const unsigned char* start) {
    if (start[0] == 'I' && start[1] == 'D' && start[2] == '3') {
        return true;
    }
    bool sync = start[0] == 0xFF && (start[1] & 0xE0) == 0xE0;
    int version = (start[1] >> 3) & 3;
    int layer = (start[1] >> 1) & 3;
    int bitRate = start[2] >> 4;
    int sampleRate = (start[2] >> 2) & 3;
    return sync && version != 1 && layer == 1 && bitRate != 15 && sampleRate != 3;
}

// A regular file, no bigger than maxBytes, that begins as an MP3.
bool acceptable(std::FILE* file, long long maxBytes) {
    struct stat info;
    if (fstat(fileno(file), &info) != 0 || !S_ISREG(info.st_mode) || info.st_size > maxBytes) {
        return false;
    }
    unsigned char start[4];
    bool read = std::fread(start, 1, sizeof start, file) == sizeof start;
    std::rewind(file);
    return read && beginsAsMp3(start);
}

mpg123_ssize_t readFile(void* file, void* buffer, std::size_t bytes) {
    std::size_t got = std::fread(buffer, 1, bytes, static_cast<std::FILE*>(file));
    return got == 0 && std::ferror(static_cast<std::FILE*>(file)) ? -1 : mpg123_ssize_t(got);
}

off_t seekFile(void* file, off_t offset, int whence) {
    std::FILE* stream = static_cast<std::FILE*>(file);
#ifdef _WIN32
    if (std::fseek(stream, offset, whence) != 0) {
        return -1;
    }
    return std::ftell(stream);
#else
    if (fseeko(stream, offset, whence) != 0) {
        return -1;
    }
    return ftello(stream);
#endif
}

} // namespace

Mp3Stream* Mp3Stream::open(const char* path, long long maxBytes, int outputRate,
                           int outputChannels) {
    std::FILE* file = std::fopen(path, "rb");
    if (file == nullptr) {
        return nullptr;
    }
    if (!acceptable(file, maxBytes)) {
        std::fclose(file);
        return nullptr;
    }
    Mp3Stream* stream = new Mp3Stream();
    stream->file = file;
    stream->outputRate = outputRate;
    stream->outputChannels = outputChannels;
    if (!stream->startDecoder()) {
        delete stream;
        return nullptr;
    }
    return stream;
}

Mp3Stream::~Mp3Stream() {
    if (decoder != nullptr) {
        mpg123_delete(decoder);
    }
    if (converter != nullptr) {
        SDL_FreeAudioStream(converter);
    }
    if (file != nullptr) {
        std::fclose(file);
    }
}

bool Mp3Stream::startDecoder() {
    // Does nothing after the first call; needed by older mpg123 releases.
    static bool ready = mpg123_init() == MPG123_OK;
    int error = MPG123_OK;
    decoder = ready ? mpg123_new(nullptr, &error) : nullptr;
    if (decoder == nullptr) {
        return false;
    }
    // Tags are skipped, never read into memory: one may claim 256 MB.
    mpg123_param(decoder, MPG123_ADD_FLAGS, MPG123_QUIET | MPG123_SKIP_ID3V2, 0);
    mpg123_param(decoder, MPG123_RESYNC_LIMIT, RESYNC_BYTES, 0);
    mpg123_format_none(decoder);
    const long* rates = nullptr;
    std::size_t rateCount = 0;
    mpg123_rates(&rates, &rateCount);
    for (std::size_t i = 0; i < rateCount; ++i) {
        mpg123_format(decoder, rates[i], MPG123_MONO | MPG123_STEREO, MPG123_ENC_SIGNED_16);
    }
    mpg123_frameinfo frame;
    return mpg123_replace_reader_handle(decoder, readFile, seekFile, nullptr) == MPG123_OK &&
           mpg123_open_handle(decoder, file) == MPG123_OK && matchConverter() &&
           mpg123_info(decoder, &frame) == MPG123_OK && frame.layer == 3;
}

// A converter from the format mpg123 decodes to now, which a file may change.
bool Mp3Stream::matchConverter() {
    long rate = 0;
    int channels = 0;
    int encoding = 0;
    if (mpg123_getformat(decoder, &rate, &channels, &encoding) != MPG123_OK) {
        return false;
    }
    if (converter != nullptr) {
        SDL_FreeAudioStream(converter);
    }
    converter = SDL_NewAudioStream(AUDIO_S16SYS, Uint8(channels), int(rate), AUDIO_S16SYS,
                                   Uint8(outputChannels), outputRate);
    return converter != nullptr;
}

// Hands the converter what mpg123 decodes next; false once nothing more
// will come.
bool Mp3Stream::decodeSome() {
    unsigned char decoded[DECODE_BYTES];
    std::size_t got = 0;
    int result = mpg123_read(decoder, decoded, sizeof decoded, &got);
    if (got > 0) {
        soundedSinceStart = true;
        if (SDL_AudioStreamPut(converter, decoded, int(got)) != 0) {
            return false;
        }
    }
    if (result == MPG123_OK) {
        return true;
    }
    if (result == MPG123_NEW_FORMAT) {
        return matchConverter();
    }
    // A looping file starts again at its end, and at damage too long to
    // skip: it plays what it holds.
    if (loop && soundedSinceStart) {
        soundedSinceStart = false;
        return mpg123_seek(decoder, 0, SEEK_SET) >= 0;
    }
    SDL_AudioStreamFlush(converter);
    return false;
}

int Mp3Stream::read(std::uint8_t* out, int bytes) {
    int filled = 0;
    while (filled < bytes) {
        int got = SDL_AudioStreamGet(converter, out + filled, bytes - filled);
        if (got < 0) {
            finished = true;
            break;
        }
        filled += got;
        if (got == 0) {
            if (finished) {
                break;
            }
            finished = !decodeSome();
        }
    }
    return filled;
}
