#include "platform/decoders/Mp3Stream.h"

#include "platform/decoders/RegularFile.h"

#include <mpg123.h>

#include <algorithm>
#include <cstring>

namespace {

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

bool beginsAsMp3(std::FILE* file) {
    unsigned char start[4];
    bool read = std::fread(start, 1, sizeof start, file) == sizeof start;
    std::rewind(file);
    return read && beginsAsMp3(start);
}

mpg123_ssize_t readFile(void* file, void* buffer, std::size_t bytes) {
    std::size_t got = std::fread(buffer, 1, bytes, static_cast<std::FILE*>(file));
    return got == 0 && std::ferror(static_cast<std::FILE*>(file)) ? -1 : mpg123_ssize_t(got);
}

// A long holds every offset that off_t does: both have 64 bits on 64-bit
// Linux and 32 on Windows, so one fseek serves both.
off_t seekFile(void* file, off_t offset, int whence) {
    std::FILE* stream = static_cast<std::FILE*>(file);
    if (std::fseek(stream, offset, whence) != 0) {
        return -1;
    }
    return std::ftell(stream);
}

} // namespace

Mp3Stream* Mp3Stream::open(const char* path, long long maxBytes, int outputRate,
                           int outputChannels) {
    long long bytes = 0;
    std::FILE* file = openRegularFile(path, maxBytes, bytes);
    if (file == nullptr) {
        return nullptr;
    }
    if (!beginsAsMp3(file)) {
        std::fclose(file);
        return nullptr;
    }
    Mp3Stream* stream = new Mp3Stream();
    stream->file = file;
    if (!stream->startDecoder(outputRate, outputChannels)) {
        delete stream;
        return nullptr;
    }
    return stream;
}

Mp3Stream::~Mp3Stream() {
    if (decoder != nullptr) {
        mpg123_delete(decoder);
    }
    if (file != nullptr) {
        std::fclose(file);
    }
}

bool Mp3Stream::startDecoder(int outputRate, int outputChannels) {
    // Does nothing after the first call; needed by older mpg123 releases.
    static bool ready = mpg123_init() == MPG123_OK;
    int error = MPG123_OK;
    decoder = ready ? mpg123_new(nullptr, &error) : nullptr;
    if (decoder == nullptr) {
        return false;
    }
    // One output format from the first frame to the last, even when a file
    // changes its own midway. Tags are skipped, never read into memory: one
    // may claim 256 MB.
    long flags = MPG123_QUIET | MPG123_SKIP_ID3V2 |
                 (outputChannels == 1 ? MPG123_FORCE_MONO : MPG123_FORCE_STEREO);
    mpg123_param(decoder, MPG123_ADD_FLAGS, flags, 0);
    mpg123_param(decoder, MPG123_FORCE_RATE, outputRate, 0);
    mpg123_param(decoder, MPG123_RESYNC_LIMIT, RESYNC_BYTES, 0);
    mpg123_format_none(decoder);
    mpg123_format(decoder, outputRate, outputChannels == 1 ? MPG123_MONO : MPG123_STEREO,
                  MPG123_ENC_SIGNED_16);
    long rate = 0;
    int channels = 0;
    int encoding = 0;
    mpg123_frameinfo frame;
    if (mpg123_replace_reader_handle(decoder, readFile, seekFile, nullptr) != MPG123_OK ||
        mpg123_open_handle(decoder, file) != MPG123_OK ||
        mpg123_getformat(decoder, &rate, &channels, &encoding) != MPG123_OK || rate != outputRate ||
        channels != outputChannels || encoding != MPG123_ENC_SIGNED_16 ||
        mpg123_info(decoder, &frame) != MPG123_OK || frame.layer != 3) {
        return false;
    }
    // To learn the format mpg123 has read the first frame, which then waits
    // to be decoded, unless it only leads up to the sound.
    frameWaiting = mpg123_framedata(decoder, nullptr, nullptr, nullptr) == MPG123_OK;
    return true;
}

bool Mp3Stream::nextLayerThreeFrame() {
    int result = mpg123_framebyframe_next(decoder);
    return (result == MPG123_OK || result == MPG123_NEW_FORMAT) && layerThreeWaits();
}

bool Mp3Stream::layerThreeWaits() {
    mpg123_frameinfo frame;
    return mpg123_framedata(decoder, nullptr, nullptr, nullptr) == MPG123_OK &&
           mpg123_info(decoder, &frame) == MPG123_OK && frame.layer == 3;
}

void Mp3Stream::endOrStartAgain() {
    pending = nullptr;
    pendingBytes = 0;
    frameWaiting = false;
    // A looping file starts again at its end, and at damage too long to
    // skip: it plays what it holds.
    if (loop && soundedSinceStart && mpg123_seek(decoder, 0, SEEK_SET) >= 0) {
        soundedSinceStart = false;
        // The seek may have read the first frame already.
        frameWaiting = layerThreeWaits();
    } else {
        finished = true;
    }
}

int Mp3Stream::read(std::uint8_t* out, int bytes) {
    int filled = 0;
    while (filled < bytes && !finished) {
        if (pendingBytes > 0) {
            std::size_t given = std::min(pendingBytes, std::size_t(bytes - filled));
            std::memcpy(out + filled, pending, given);
            pending += given;
            pendingBytes -= given;
            filled += int(given);
            continue;
        }
        if (!frameWaiting && !nextLayerThreeFrame()) {
            endOrStartAgain();
            continue;
        }
        frameWaiting = false;
        unsigned char* audio = nullptr;
        std::size_t got = 0;
        if (mpg123_framebyframe_decode(decoder, nullptr, &audio, &got) != MPG123_OK) {
            endOrStartAgain();
            continue;
        }
        pending = audio;
        pendingBytes = got;
        soundedSinceStart = soundedSinceStart || got > 0;
    }
    return filled;
}
