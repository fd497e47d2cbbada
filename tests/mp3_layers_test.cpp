// The game's MP3 reader takes Layer III alone, frame by frame: a file that
// begins as Layer III and goes on in another layer is damaged from there on,
// and the decoder never gets to speak of the rest.
#include "platform/decoders/Mp3Stream.h"
#include "sound/SoundBank.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr int CHANNELS = 2;
constexpr int FRAME_BYTES = CHANNELS * 2;
constexpr int SAMPLES_PER_FRAME = 1152;
constexpr int LAYER_III_FRAMES = 20;
constexpr int OTHER_FRAMES = 200;

// MPEG-1 at 44100 Hz, no CRC, every sample zero: Layer III mono at
// 128 kbit/s (417 bytes a frame), and Layer II joint stereo at 32 kbit/s
// (104 bytes), whose stereo bound lies beyond its few subbands.
std::string layerThreeFrame() {
    return std::string("\xFF\xFB\x90\xC4", 4) + std::string(413, '\0');
}
std::string layerTwoFrame() {
    return std::string("\xFF\xFD\x10\x70", 4) + std::string(100, '\0');
}
// Layer I, stereo at 32 kbit/s: 4-byte slots, 12 of them a frame.
std::string layerOneFrame() {
    return std::string("\xFF\xFF\x10\x00", 4) + std::string(28, '\0');
}

// A file of the test's own: the tests run side by side, each in its process.
std::string writeFile(const std::string& name, const std::string& contents) {
    const char* folder = std::getenv("TMPDIR");
    std::string path =
        std::string(folder != nullptr ? folder : "/tmp") + "/" + name + "-XXXXXX.mp3";
    int fd = mkstemps(path.data(), 4);
    EXPECT_GE(fd, 0);
    EXPECT_EQ(write(fd, contents.data(), contents.size()), static_cast<ssize_t>(contents.size()));
    close(fd);
    return path;
}

struct Mixed {
    const char* name;
    std::string (*other)();
};
void PrintTo(const Mixed& mixed, std::ostream* out) {
    *out << mixed.name;
}
const Mixed MIXED[] = {{"LayerTwo", layerTwoFrame}, {"LayerOne", layerOneFrame}};

class Mp3LayersTest : public testing::TestWithParam<Mixed> {
  protected:
    std::string path;
    void SetUp() override {
        std::string contents;
        for (int i = 0; i < LAYER_III_FRAMES; ++i) {
            contents += layerThreeFrame();
        }
        for (int i = 0; i < OTHER_FRAMES; ++i) {
            contents += GetParam().other();
        }
        path = writeFile(std::string("zavrelle-layers-") + GetParam().name, contents);
    }
    void TearDown() override { std::remove(path.c_str()); }
};

// Nothing, or how much the decoder said and how it began.
std::string spoken(const std::string& said) {
    if (said.empty()) {
        return "";
    }
    return std::to_string(std::count(said.begin(), said.end(), '\n')) + " lines, the first \"" +
           said.substr(0, said.find('\n')) + "\"";
}

long long drain(Mp3Stream& stream, long long most) {
    static std::uint8_t block[4096];
    long long given = 0;
    while (given < most && !stream.finished) {
        given += stream.read(block, sizeof block);
    }
    return given;
}

TEST_P(Mp3LayersTest, AVoiceEndsWhereTheOtherLayerBeginsWithoutAWord) {
    testing::internal::CaptureStderr();
    std::unique_ptr<Mp3Stream> voice(Mp3Stream::open(path.c_str(), SoundBank::MAX_VOICE_FILE_BYTES,
                                                     SoundBank::OUTPUT_RATE, CHANNELS));
    long long bytes = voice ? drain(*voice, LLONG_MAX) : 0;
    EXPECT_EQ(spoken(testing::internal::GetCapturedStderr()), "");
    ASSERT_NE(voice, nullptr);
    EXPECT_TRUE(voice->finished);
    // What the Layer III frames hold, and nothing of the others.
    EXPECT_GT(bytes, 0);
    EXPECT_LE(bytes, (long long)LAYER_III_FRAMES * SAMPLES_PER_FRAME * FRAME_BYTES);
}

TEST_P(Mp3LayersTest, MusicStartsAgainWhereTheOtherLayerBeginsWithoutAWord) {
    testing::internal::CaptureStderr();
    std::unique_ptr<Mp3Stream> music(
        Mp3Stream::open(path.c_str(), LLONG_MAX, SoundBank::OUTPUT_RATE, CHANNELS));
    ASSERT_NE(music, nullptr);
    music->loop = true;
    // Longer than the whole file would play, other layers and all.
    const long long whole =
        (long long)(LAYER_III_FRAMES + OTHER_FRAMES) * SAMPLES_PER_FRAME * FRAME_BYTES;
    long long bytes = drain(*music, 2 * whole);
    EXPECT_EQ(spoken(testing::internal::GetCapturedStderr()), "");
    EXPECT_FALSE(music->finished);
    EXPECT_GE(bytes, 2 * whole);
}

INSTANTIATE_TEST_SUITE_P(Mixed, Mp3LayersTest, testing::ValuesIn(MIXED),
                         [](const testing::TestParamInfo<Mixed>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
