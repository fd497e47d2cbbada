// The length of an MP3, counted from its frame headers alone, bounds what a
// decoder that holds the whole sound must hold: it counts a plain file
// exactly and refuses any file where a decoder could find more than it
// counted.
#include "platform/decoders/Mp3Duration.h"
#include "platform/decoders/RegularFile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A Layer III frame of the given header and length, its body all zero.
std::string frame(const char* header, std::size_t bytes) {
    return std::string(header, 4) + std::string(bytes - 4, '\0');
}
// MPEG-1, 128 kbit/s, 44100 Hz: 417 bytes, 418 padded; 1152 samples.
std::string mpeg1(bool padded = false) {
    return padded ? frame("\xFF\xFB\x92\xC4", 418) : frame("\xFF\xFB\x90\xC4", 417);
}
// MPEG-2, 64 kbit/s, 22050 Hz: 208 bytes, 576 samples.
std::string mpeg2() {
    return frame("\xFF\xF3\x80\xC4", 208);
}
// MPEG-2.5, 8 kbit/s, 8000 Hz: 72 bytes, 576 samples.
std::string mpeg25() {
    return frame("\xFF\xE3\x18\xC4", 72);
}
std::string times(int count, const std::string& piece) {
    std::string out;
    for (int i = 0; i < count; ++i) {
        out += piece;
    }
    return out;
}
// An ID3v2.4 tag with a body of the given size, stored seven bits a byte.
std::string id3v2(std::size_t body, bool footer = false) {
    std::string tag = "ID3\x04";
    tag += '\0';
    tag += footer ? '\x10' : '\0';
    for (int shift = 21; shift >= 0; shift -= 7) {
        tag += char((body >> shift) & 0x7F);
    }
    return tag + std::string(body, 'x') + (footer ? std::string("3DI\x04\0\x10\0\0\0\0", 10) : "");
}
std::string id3v1() {
    return "TAG" + std::string(125, ' ');
}

double seconds(const std::string& file) {
    return mp3Seconds(reinterpret_cast<const unsigned char*>(file.data()), file.size());
}

constexpr double MPEG1_FRAME = 1152.0 / 44100;
constexpr double MPEG2_FRAME = 576.0 / 22050;
constexpr double MPEG25_FRAME = 576.0 / 8000;

} // namespace

TEST(Mp3Duration, CountsEveryFrameOfAPlainFile) {
    struct Case {
        const char* what;
        std::string file;
        double seconds;
    } cases[] = {
        {"MPEG-1 frames", times(50, mpeg1()), 50 * MPEG1_FRAME},
        {"padded and unpadded", times(20, mpeg1() + mpeg1(true)), 40 * MPEG1_FRAME},
        {"MPEG-2", times(30, mpeg2()), 30 * MPEG2_FRAME},
        {"MPEG-2.5, the most sound a byte holds", times(30, mpeg25()), 30 * MPEG25_FRAME},
        {"rates changing midway", mpeg1() + mpeg2() + mpeg25(),
         MPEG1_FRAME + MPEG2_FRAME + MPEG25_FRAME},
        {"ID3v2 tags ahead", id3v2(300) + id3v2(20, true) + times(5, mpeg1()), 5 * MPEG1_FRAME},
        {"an ID3v1 tag behind", times(5, mpeg1()) + id3v1(), 5 * MPEG1_FRAME},
        {"the last frame cut short", times(5, mpeg1()) + mpeg1().substr(0, 100), 6 * MPEG1_FRAME},
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(seconds(c.file), c.seconds) << c.what;
    }
}

TEST(Mp3Duration, RefusesWhatADecoderMightReadMoreInto) {
    std::string layerTwo = frame("\xFF\xFD\x10\x70", 104);
    struct Case {
        const char* what;
        std::string file;
    } cases[] = {
        {"nothing", ""},
        {"a tag alone", id3v2(40)},
        {"a tag longer than the file", id3v2(40).substr(0, 30) + times(3, mpeg1())},
        {"a byte of junk between frames", mpeg1() + "x" + mpeg1()},
        {"junk behind the frames", times(3, mpeg1()) + "abc"},
        {"a Layer II frame", mpeg1() + layerTwo},
        {"free format", mpeg1() + frame("\xFF\xFB\x00\xC4", 417)},
        {"a bad bit rate", mpeg1() + frame("\xFF\xFB\xF0\xC4", 417)},
        {"a reserved sample rate", mpeg1() + frame("\xFF\xFB\x9C\xC4", 417)},
        {"a reserved version", mpeg1() + frame("\xFF\xEB\x90\xC4", 417)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(seconds(c.file), -1) << c.what;
    }
}

TEST(Mp3Duration, TheGamesMusicIsItsLoopAndTheEncodersFewFrames) {
    std::vector<unsigned char> music;
    ASSERT_TRUE(readRegularFile(DATA_DIR "/audio/backgroundmusic.mp3", 1 << 24, music));
    // 32 bars at 150 crotchets a minute, plus the encoder's lead-in and its
    // last frame's padding.
    double loop = 32 * 4 * 60.0 / 150;
    double counted = mp3Seconds(music.data(), music.size());
    EXPECT_GE(counted, loop);
    EXPECT_LT(counted, loop + 3 * MPEG1_FRAME);
}
