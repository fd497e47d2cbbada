// Checks every asset file the game opens, read from the committed data folder
// with the same libraries the game uses: libpng for the pictures, SDL2_mixer
// for the sounds and FreeType for the font.

#include <SDL.h>
#include <SDL_mixer.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

namespace {

constexpr int FULL_SCALE = 32768;
constexpr int SAMPLE_RATE = 44100;
constexpr int CHANNELS = 2;

// ---- Pictures ----

struct Picture {
    std::string name;
    int width = 0;
    int height = 0;
    bool sprite = false;
};

// The buggy frames and the desires are tinted or drawn over the lawn, so each
// kind needs a real alpha channel; the full screens are drawn opaque.
const std::vector<Picture> PICTURES = {
    {"background", 1024, 768, false},   {"titlescreen", 1024, 768, false},
    {"instructions", 1024, 768, false}, {"desire1", 256, 256, true},
    {"desire2", 256, 256, true},        {"wbuggy0", 64, 64, true},
    {"wbuggy1", 64, 64, true},          {"wbuggy2", 64, 64, true},
    {"blower", 256, 256, true},
};

const std::vector<std::string> BUGGY_FRAMES = {"wbuggy0", "wbuggy1", "wbuggy2"};

// Test names show the file, not the bytes of the case.
void PrintTo(const Picture& picture, std::ostream* out) {
    *out << picture.name;
}

std::string picturePath(const std::string& name) {
    return "images/" + name + ".png";
}

struct Decoded {
    png_uint_32 format = 0;
    int width = 0;
    int height = 0;
    // Always RGBA, whatever the file holds, so that pixels can be compared.
    std::vector<uint8_t> rgba;

    const uint8_t* at(int x, int y) const { return &rgba[(size_t(y) * width + x) * 4]; }
};

Decoded decodePng(const std::string& path) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    Decoded out;
    if (!png_image_begin_read_from_file(&image, path.c_str())) {
        ADD_FAILURE() << path << ": " << image.message;
        return out;
    }
    out.format = image.format;
    out.width = int(image.width);
    out.height = int(image.height);
    image.format = PNG_FORMAT_RGBA;
    out.rgba.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, out.rgba.data(), 0, nullptr)) {
        ADD_FAILURE() << path << ": " << image.message;
        out.rgba.clear();
    }
    return out;
}

bool isPowerOfTwo(int n) {
    return n > 0 && (n & (n - 1)) == 0;
}

class AssetPicture : public testing::TestWithParam<Picture> {};

TEST_P(AssetPicture, DecodesWithItsSizeAndKind) {
    const Picture& expected = GetParam();
    Decoded picture = decodePng(picturePath(expected.name));
    ASSERT_FALSE(picture.rgba.empty());
    EXPECT_EQ(picture.width, expected.width);
    EXPECT_EQ(picture.height, expected.height);
    EXPECT_TRUE(picture.format & PNG_FORMAT_FLAG_COLOR) << "format " << picture.format;

    if (!expected.sprite) {
        EXPECT_FALSE(picture.format & PNG_FORMAT_FLAG_ALPHA)
            << "a full screen is opaque; format " << picture.format;
        return;
    }
    EXPECT_TRUE(picture.format & PNG_FORMAT_FLAG_ALPHA) << "format " << picture.format;
    EXPECT_TRUE(isPowerOfTwo(picture.width) && isPowerOfTwo(picture.height))
        << picture.width << " by " << picture.height;
    // The whole border is see-through, so the play scene's alpha test cuts the
    // figure out cleanly wherever it is turned.
    int opaqueOnBorder = 0;
    for (int x = 0; x < picture.width; ++x) {
        opaqueOnBorder += picture.at(x, 0)[3] != 0;
        opaqueOnBorder += picture.at(x, picture.height - 1)[3] != 0;
    }
    for (int y = 0; y < picture.height; ++y) {
        opaqueOnBorder += picture.at(0, y)[3] != 0;
        opaqueOnBorder += picture.at(picture.width - 1, y)[3] != 0;
    }
    EXPECT_EQ(opaqueOnBorder, 0);
    int opaque = 0;
    for (size_t i = 3; i < picture.rgba.size(); i += 4) {
        opaque += picture.rgba[i] == 255;
    }
    EXPECT_GT(opaque, picture.width * picture.height / 8) << "the figure is there";
}

INSTANTIATE_TEST_SUITE_P(Asset, AssetPicture, testing::ValuesIn(PICTURES),
                         [](const testing::TestParamInfo<Picture>& info) {
                             return info.param.name;
                         });

// The game multiplies a buggy by black or red: a dark body would show a red
// buggy as a black one.
TEST(AssetBuggy, BodyIsLightSoTheTintShows) {
    for (const std::string& name : BUGGY_FRAMES) {
        Decoded frame = decodePng(picturePath(name));
        ASSERT_FALSE(frame.rgba.empty()) << name;
        double weighted = 0, weight = 0;
        uint8_t darkest = 255;
        for (size_t i = 0; i < frame.rgba.size(); i += 4) {
            const uint8_t* p = &frame.rgba[i];
            if (p[3] == 255) {
                darkest = std::min({darkest, p[0], p[1], p[2]});
            }
            weighted += p[3] * (p[0] + p[1] + p[2]) / 3.0;
            weight += p[3];
        }
        EXPECT_GT(weighted / weight, 190) << name;
        EXPECT_GT(darkest, 100) << name;
        // Nothing coloured: the tint alone gives the buggy its colour.
        for (size_t i = 0; i < frame.rgba.size(); i += 4) {
            const uint8_t* p = &frame.rgba[i];
            if (p[3] > 0) {
                ASSERT_EQ(p[0], p[1]) << name;
                ASSERT_EQ(p[1], p[2]) << name;
            }
        }
    }
}

int differingPixels(const Decoded& a, const Decoded& b) {
    int count = 0;
    for (size_t i = 0; i < a.rgba.size() && i < b.rgba.size(); i += 4) {
        count += !std::equal(&a.rgba[i], &a.rgba[i] + 4, &b.rgba[i]);
    }
    return count;
}

// Three frames that are not copies of each other, so the buggy visibly walks,
// and two desires that are different things.
TEST(AssetPictures, AnimationFramesAndDesiresDiffer) {
    std::vector<Decoded> frames;
    for (const std::string& name : BUGGY_FRAMES) {
        frames.push_back(decodePng(picturePath(name)));
    }
    for (size_t i = 0; i < frames.size(); ++i) {
        for (size_t j = i + 1; j < frames.size(); ++j) {
            EXPECT_GT(differingPixels(frames[i], frames[j]), 100) << i << " and " << j;
        }
    }
    EXPECT_GT(differingPixels(decodePng(picturePath("desire1")), decodePng(picturePath("desire2"))),
              256 * 256 / 4);
}

// ---- Sounds ----

// Every voice is a short call; the music is long enough not to tire the ear
// and short enough to stay a small file.
const std::vector<std::string> VOICES = {"aaaah", "no",       "ohno", "help",
                                         "ungh",  "squibble", "yummy"};
constexpr double VOICE_SHORTEST = 0.2;
constexpr double VOICE_LONGEST = 1.0;
const std::string MUSIC = "backgroundmusic";
constexpr double MUSIC_SHORTEST = 30;
constexpr double MUSIC_LONGEST = 90;

std::string soundPath(const std::string& name) {
    return "audio/" + name + ".mp3";
}

// The samples of one channel of a sound, as the game's own mixer decodes it.
class DecodedSound {
  public:
    explicit DecodedSound(const std::string& path) {
        if (SDL_Init(SDL_INIT_AUDIO) != 0 ||
            Mix_OpenAudio(SAMPLE_RATE, AUDIO_S16SYS, CHANNELS, 1024) != 0) {
            ADD_FAILURE() << "no audio: " << SDL_GetError();
            return;
        }
        Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
        if (!chunk) {
            ADD_FAILURE() << path << ": " << Mix_GetError();
            return;
        }
        const auto* samples = reinterpret_cast<const int16_t*>(chunk->abuf);
        size_t frames = chunk->alen / (sizeof(int16_t) * CHANNELS);
        channels_.resize(CHANNELS);
        for (int c = 0; c < CHANNELS; ++c) {
            for (size_t i = 0; i < frames; ++i) {
                channels_[c].push_back(samples[i * CHANNELS + c]);
            }
        }
        Mix_FreeChunk(chunk);
    }
    ~DecodedSound() {
        Mix_CloseAudio();
        SDL_Quit();
    }

    bool empty() const { return channels_.empty() || channels_[0].empty(); }
    const std::vector<int>& channel(int c) const { return channels_[c]; }
    size_t frames() const { return channels_[0].size(); }
    double seconds() const { return double(frames()) / SAMPLE_RATE; }
    size_t framesIn(double seconds) const { return size_t(seconds * SAMPLE_RATE); }

    // Loudest sample of every channel between two frames, as a part of full
    // scale.
    double peak(size_t from, size_t to) const {
        int loudest = 0;
        for (const auto& samples : channels_) {
            for (size_t i = from; i < to && i < samples.size(); ++i) {
                loudest = std::max(loudest, std::abs(samples[i]));
            }
        }
        return double(loudest) / FULL_SCALE;
    }
    double rms(size_t from, size_t to) const {
        double sum = 0;
        size_t count = 0;
        for (const auto& samples : channels_) {
            for (size_t i = from; i < to && i < samples.size(); ++i, ++count) {
                sum += double(samples[i]) * samples[i];
            }
        }
        return count ? std::sqrt(sum / count) / FULL_SCALE : 0;
    }

  private:
    std::vector<std::vector<int>> channels_;
};

void expectNormalisedAndAudible(const DecodedSound& sound) {
    EXPECT_GT(sound.peak(0, sound.frames()), 0.8) << "normalised near full scale";
    EXPECT_GT(sound.rms(0, sound.frames()), 0.05) << "not silent";
}

class AssetVoice : public testing::TestWithParam<std::string> {};

TEST_P(AssetVoice, IsShortTrimmedNormalisedAndFaded) {
    DecodedSound voice(soundPath(GetParam()));
    ASSERT_FALSE(voice.empty()) << soundPath(GetParam());
    EXPECT_GT(voice.seconds(), VOICE_SHORTEST);
    EXPECT_LT(voice.seconds(), VOICE_LONGEST);
    expectNormalisedAndAudible(voice);

    size_t end = voice.frames();
    // Trimmed: the word starts within 30 ms and is still sounding in its last
    // 100 ms, so a buggy calls out the moment it is asked to.
    EXPECT_GT(voice.peak(0, voice.framesIn(0.03)), 0.03);
    EXPECT_GT(voice.peak(end - voice.framesIn(0.1), end), 0.02);
    // Faded: the very first and last millisecond are quiet, so the voice
    // neither starts nor stops with a click.
    EXPECT_LT(voice.peak(0, voice.framesIn(0.001)), 0.1);
    EXPECT_LT(voice.peak(end - voice.framesIn(0.001), end), 0.01);
}

INSTANTIATE_TEST_SUITE_P(Asset, AssetVoice, testing::ValuesIn(VOICES),
                         [](const testing::TestParamInfo<std::string>& info) {
                             return info.param;
                         });

TEST(AssetMusic, HasItsLengthAndLoopsWithoutClickOrGap) {
    DecodedSound music(soundPath(MUSIC));
    ASSERT_FALSE(music.empty()) << soundPath(MUSIC);
    EXPECT_GE(music.seconds(), MUSIC_SHORTEST);
    EXPECT_LE(music.seconds(), MUSIC_LONGEST);
    expectNormalisedAndAudible(music);

    // No gap: the music is playing right up to the loop point and right from
    // it, where encoder padding or a missed tail would leave silence.
    size_t end = music.frames();
    size_t edge = music.framesIn(0.005);
    EXPECT_GT(music.rms(0, edge), 0.01);
    EXPECT_GT(music.rms(end - edge, end), 0.01);

    // No click: the step from the last sample back to the first is no bigger
    // than the largest step the tune takes within 5 ms on either side of the
    // seam. A loop cut without its tail folded back jumps further than that.
    for (int c = 0; c < CHANNELS; ++c) {
        const std::vector<int>& samples = music.channel(c);
        int seam = std::abs(samples.front() - samples.back());
        int nearby = 0;
        for (size_t i = 1; i < edge; ++i) {
            nearby = std::max(nearby, std::abs(samples[i] - samples[i - 1]));
            nearby = std::max(nearby, std::abs(samples[end - i] - samples[end - i - 1]));
        }
        EXPECT_LE(seam, nearby) << "channel " << c;
    }
}

// ---- Font ----

TEST(AssetFont, OpensAndHasEveryPrintableCharacter) {
    FT_Library library;
    ASSERT_EQ(FT_Init_FreeType(&library), 0);
    FT_Face face;
    ASSERT_EQ(FT_New_Face(library, "fonts/PERPB.TTF", 0, &face), 0);
    EXPECT_TRUE(FT_IS_SCALABLE(face)) << face->family_name << " " << face->style_name;
    EXPECT_TRUE(face->style_flags & FT_STYLE_FLAG_BOLD)
        << face->family_name << " " << face->style_name;
    std::string missing;
    for (char c = ' '; c <= '~'; ++c) {
        if (FT_Get_Char_Index(face, FT_ULong(c)) == 0) {
            missing += c;
        }
    }
    EXPECT_EQ(missing, "");
    FT_Done_Face(face);
    FT_Done_FreeType(library);
}

} // namespace
