#include "platform/decoders/Mp3Duration.h"

namespace {

constexpr std::size_t HEADER_BYTES = 4;
constexpr std::size_t ID3V2_HEADER_BYTES = 10;
constexpr std::size_t ID3V1_BYTES = 128;

// Layer III bit rates in kbit/s by their index; 0 (free format) and 15 are
// no standard rate.
constexpr int MPEG1_KBITS[16] = {0,   32,  40,  48,  56,  64,  80,  96,
                                 112, 128, 160, 192, 224, 256, 320, 0};
constexpr int MPEG2_KBITS[16] = {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, 0};
// Sample rates by their index, for MPEG-1; MPEG-2 halves them and MPEG-2.5
// quarters them. Index 3 is reserved.
constexpr int MPEG1_RATES[3] = {44100, 48000, 32000};

struct Frame {
    std::size_t bytes = 0;
    int samples = 0;
    int rate = 0;
};

// The Layer III frame whose header starts at h; false when it is none.
bool readHeader(const unsigned char* h, Frame& frame) {
    if (h[0] != 0xFF || (h[1] & 0xE0) != 0xE0) {
        return false;
    }
    int version = (h[1] >> 3) & 3; // 0 MPEG-2.5, 1 reserved, 2 MPEG-2, 3 MPEG-1
    int layer = (h[1] >> 1) & 3;   // 1 is Layer III
    int rateIndex = (h[2] >> 2) & 3;
    int kbits = (version == 3 ? MPEG1_KBITS : MPEG2_KBITS)[h[2] >> 4];
    if (version == 1 || layer != 1 || rateIndex == 3 || kbits == 0) {
        return false;
    }
    bool mpeg1 = version == 3;
    frame.rate = MPEG1_RATES[rateIndex] >> (mpeg1 ? 0 : version == 2 ? 1 : 2);
    frame.samples = mpeg1 ? 1152 : 576;
    // A frame holds samples / 8 bytes for each bit per second of its rate,
    // plus one byte of padding when its header says so.
    frame.bytes = std::size_t(frame.samples / 8 * kbits * 1000 / frame.rate + ((h[2] >> 1) & 1));
    return true;
}

// The bytes of the ID3v2 tag at p, header and footer included; 0 when none
// starts there. Its size is stored seven bits a byte.
std::size_t id3v2Bytes(const unsigned char* p, std::size_t left) {
    if (left < ID3V2_HEADER_BYTES || p[0] != 'I' || p[1] != 'D' || p[2] != '3' ||
        ((p[6] | p[7] | p[8] | p[9]) & 0x80) != 0) {
        return 0;
    }
    std::size_t body = std::size_t(p[6]) << 21 | std::size_t(p[7]) << 14 | std::size_t(p[8]) << 7 |
                       std::size_t(p[9]);
    bool footer = (p[5] & 0x10) != 0;
    return ID3V2_HEADER_BYTES + body + (footer ? ID3V2_HEADER_BYTES : 0);
}

} // namespace

double mp3Seconds(const unsigned char* bytes, std::size_t size) {
    std::size_t at = 0;
    while (std::size_t tag = id3v2Bytes(bytes + at, size - at)) {
        if (tag > size - at) {
            return -1;
        }
        at += tag;
    }
    std::size_t end = size;
    if (end - at >= ID3V1_BYTES && bytes[end - ID3V1_BYTES] == 'T' &&
        bytes[end - ID3V1_BYTES + 1] == 'A' && bytes[end - ID3V1_BYTES + 2] == 'G') {
        end -= ID3V1_BYTES;
    }
    double seconds = 0;
    bool any = false;
    Frame frame;
    while (at < end) {
        if (end - at < HEADER_BYTES || !readHeader(bytes + at, frame)) {
            return -1;
        }
        any = true;
        seconds += double(frame.samples) / frame.rate;
        at += frame.bytes < end - at ? frame.bytes : end - at;
    }
    return any ? seconds : -1;
}
