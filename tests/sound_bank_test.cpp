#include "sound/SoundBank.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr double RATE = SoundBank::OUTPUT_RATE;
constexpr const char* VOICE_FILES[SoundBank::SAMPLE_COUNT + 1] = {
    nullptr, "aaaah.mp3", "no.mp3", "ohno.mp3", "help.mp3", "ungh.mp3", "squibble.mp3", "yummy.mp3",
};
// Each voice's stand-in tone, by number; every tone lasts 0.2 s.
constexpr int TONE_HZ[SoundBank::SAMPLE_COUNT + 1] = {0, 300, 500, 700, 900, 1100, 1300, 1500};
constexpr const char* LOOP_FILE = "loop-440-660.mp3";
// A play lands in the mixer's next buffer or the one after: up to 46 ms late.
constexpr double LATEST_START = 0.05;
// How many times a run is made before a busy machine is given up on.
constexpr int ATTEMPTS = 5;

std::string fixture(const std::string& name) {
    return std::string(FIXTURES_DIR) + "/audio/" + name;
}

std::string toneFixture(int hz) {
    return fixture("tone-" + std::to_string(hz) + ".mp3");
}

std::atomic<long> mixedFrames{0};
int outputChannels = 2;

void countMixed(void*, Uint8*, int bytes) {
    mixedFrames += bytes / (outputChannels * long(sizeof(std::int16_t)));
}

// What the disk driver wrote, as one mono signal in the range -1 to 1.
struct Capture {
    std::vector<float> signal;

    std::size_t at(double seconds) const {
        std::size_t index = seconds < 0 ? 0 : static_cast<std::size_t>(seconds * RATE);
        return index < signal.size() ? index : signal.size();
    }

    double rms(double from, double to) const {
        double sum = 0;
        std::size_t a = at(from), b = at(to);
        for (std::size_t i = a; i < b; ++i) {
            sum += double(signal[i]) * signal[i];
        }
        return b > a ? std::sqrt(sum / (b - a)) : 0;
    }

    // Amplitude of one frequency between the two times.
    double amplitude(double from, double to, double hz) const {
        double re = 0, im = 0;
        std::size_t a = at(from), b = at(to);
        for (std::size_t i = a; i < b; ++i) {
            double phase = 2 * M_PI * hz * i / RATE;
            re += signal[i] * std::cos(phase);
            im += signal[i] * std::sin(phase);
        }
        return b > a ? 2 * std::hypot(re, im) / (b - a) : 0;
    }
};

// Every test listens in a folder of its own, with the game's file names
// pointing at fixtures, and the disk driver writing what would be heard.
// Plays are timed by the mixer's own progress, not by the wall clock, so
// that a busy machine cannot move them about in what is heard.
class SoundBankTest : public ::testing::Test {
  protected:
    std::string folder;
    SoundBank bank;
    // The latest that a play of this run started after it was due, in seconds.
    double lateness = 0;

    void SetUp() override {
        std::string pattern = ::testing::TempDir() + "zavrelle-sound-XXXXXX";
        std::vector<char> name(pattern.begin(), pattern.end());
        name.push_back('\0');
        ASSERT_NE(mkdtemp(name.data()), nullptr);
        folder = name.data();
        ASSERT_EQ(system(("mkdir -p " + folder + "/audio").c_str()), 0);
        ASSERT_EQ(chdir(folder.c_str()), 0);
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", (folder + "/heard.raw").c_str(), 1);
    }

    void TearDown() override { EXPECT_EQ(system(("rm -rf " + folder).c_str()), 0); }

    void voice(int number, const std::string& file) {
        std::string link = folder + "/audio/" + VOICE_FILES[number];
        ASSERT_EQ(symlink(file.c_str(), link.c_str()), 0) << link;
    }

    void start() {
        bank.init();
        int rate = 0;
        Uint16 format = 0;
        ASSERT_EQ(Mix_QuerySpec(&rate, &format, &outputChannels), 1);
        EXPECT_EQ(rate, SoundBank::OUTPUT_RATE);
        EXPECT_EQ(format, AUDIO_S16SYS);
        Mix_SetPostMix(countMixed, nullptr);
    }

    // Waits until the mixer has produced this much sound since start().
    void mixUntil(double seconds) {
        while (mixedFrames < seconds * RATE) {
            SDL_Delay(1);
        }
    }

    // Does what a play does (playSample, playMusic) once the mixer has
    // reached that time, and notes how late it came: it starts in the first
    // buffer mixed after it, at the latest in the one that the count shows
    // right after it.
    template <class Play> void playAt(double seconds, Play play) {
        mixUntil(seconds);
        play();
        lateness = std::max(lateness, mixedFrames / RATE - seconds);
    }

    // Runs the plan, which starts the bank and plays through playAt, and
    // listens until the given time. A busy machine may wake this thread so
    // late that a play starts later than the listening allows for; such a
    // run says nothing about the bank, and is made again from a new device.
    template <class Plan> Capture perform(Plan plan, double until) {
        Capture capture;
        for (int attempt = 1; attempt <= ATTEMPTS; ++attempt) {
            bank = SoundBank();
            mixedFrames = 0;
            lateness = 0;
            plan();
            capture = listen(until);
            if (lateness <= LATEST_START) {
                return capture;
            }
            std::printf("attempt %d: a play came %.3f s late; listening again\n", attempt,
                        lateness);
        }
        ADD_FAILURE() << "in each of " << ATTEMPTS << " attempts a play came late, the last "
                      << lateness << " s";
        return capture;
    }

    // Closes the device, so that every byte is on disk, and reads it back.
    Capture listen(double seconds) {
        mixUntil(seconds);
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        Capture capture;
        FILE* file = std::fopen((folder + "/heard.raw").c_str(), "rb");
        EXPECT_NE(file, nullptr);
        if (file == nullptr) {
            return capture;
        }
        std::vector<std::int16_t> frame(outputChannels);
        while (std::fread(frame.data(), sizeof(std::int16_t), outputChannels, file) ==
               std::size_t(outputChannels)) {
            double sum = 0;
            for (std::int16_t value : frame) {
                sum += value;
            }
            capture.signal.push_back(float(sum / outputChannels / 32768.0));
        }
        std::fclose(file);
        // The device has been playing since the bank opened it, while the
        // count starts only once start() is done: on a busy machine, the
        // decoding of the samples in between lasts several buffers. What was
        // heard before the count began is not part of the plan.
        std::size_t uncounted =
            capture.signal.size() - std::min<std::size_t>(capture.signal.size(), mixedFrames);
        capture.signal.erase(capture.signal.begin(), capture.signal.begin() + uncounted);
        return capture;
    }
};

struct BrokenFile {
    const char* name;
    // The voice whose file is broken, 0 for none.
    int number;
    bool corrupt;
    // Music played before the voices, if any.
    const char* music;
};

void PrintTo(const BrokenFile& broken, std::ostream* out) {
    *out << broken.name;
}

class SoundBankFileTest : public SoundBankTest, public ::testing::WithParamInterface<BrokenFile> {};

struct Plays {
    const char* name;
    std::vector<int> numbers;
    // Voices sounding in each fifth of a second from the first play on.
    std::vector<int> voices;
};

void PrintTo(const Plays& plays, std::ostream* out) {
    *out << plays.name;
}

class SoundBankVoiceTest : public SoundBankTest, public ::testing::WithParamInterface<Plays> {};

} // namespace

// Each number plays its own file; numbers outside 1 to 7, a missing file and
// a corrupt one silence only themselves.
TEST_P(SoundBankFileTest, EachNumberSoundsItsOwnVoiceAlone) {
    const BrokenFile broken = GetParam();
    for (int number = 1; number <= SoundBank::SAMPLE_COUNT; ++number) {
        if (number != broken.number) {
            voice(number, toneFixture(TONE_HZ[number]));
        } else if (broken.corrupt) {
            voice(number, fixture("not-an-mp3.mp3"));
        }
    }
    const double slot = 0.3;
    const int strays[SoundBank::SAMPLE_COUNT + 1] = {0, 0, 8, -1, 100, -7, 9, 0};
    testing::internal::CaptureStderr();
    Capture capture = perform(
        [&] {
            start();
            if (broken.music != nullptr) {
                bank.playMusic(fixture(broken.music).c_str());
            }
            for (int number = 1; number <= SoundBank::SAMPLE_COUNT; ++number) {
                playAt(number * slot, [&] {
                    bank.playSample(strays[number]);
                    bank.playSample(number);
                });
            }
        },
        (SoundBank::SAMPLE_COUNT + 1) * slot);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "a broken file is no news";

    for (int number = 1; number <= SoundBank::SAMPLE_COUNT; ++number) {
        double from = number * slot + LATEST_START, to = number * slot + 0.19;
        for (int other = 1; other <= SoundBank::SAMPLE_COUNT; ++other) {
            double amplitude = capture.amplitude(from, to, TONE_HZ[other]);
            bool heard = other == number && number != broken.number;
            if (heard) {
                EXPECT_GT(amplitude, 0.2) << "number " << number << " is silent";
            } else {
                EXPECT_LT(amplitude, 0.02)
                    << "number " << number << " sounds like number " << other;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Files, SoundBankFileTest,
                         ::testing::Values(BrokenFile{"AllThere", 0, false, nullptr},
                                           BrokenFile{"YummyMissing", 7, false, nullptr},
                                           BrokenFile{"UnghMissing", 5, false, nullptr},
                                           BrokenFile{"OhnoCorrupt", 3, true, nullptr},
                                           BrokenFile{"MusicCorrupt", 0, false, "not-an-mp3.mp3"},
                                           BrokenFile{"MusicMissing", 0, false, "nothing.mp3"}),
                         [](const ::testing::TestParamInfo<BrokenFile>& info) {
                             return info.param.name;
                         });

// Copies of a noise that start apart add their powers, so the loudness in
// units of one copy's counts the voices that sound.
TEST_P(SoundBankVoiceTest, VoicesOfOneSampleAreFourAndTheOldestStartsAgain) {
    const Plays plays = GetParam();
    voice(1, fixture("noise.mp3"));
    voice(2, fixture("noise.mp3"));
    const double step = 0.2, first = 0.1;
    Capture capture = perform(
        [&] {
            start();
            for (std::size_t i = 0; i < plays.numbers.size(); ++i) {
                playAt(first + i * step, [&] { bank.playSample(plays.numbers[i]); });
            }
        },
        first + plays.voices.size() * step);

    double one = std::pow(capture.rms(first + LATEST_START, first + step - 0.01), 2);
    std::vector<int> voices;
    for (std::size_t i = 0; i < plays.voices.size(); ++i) {
        double from = first + i * step + LATEST_START + 0.01, to = first + (i + 1) * step - 0.01;
        voices.push_back(int(std::lround(std::pow(capture.rms(from, to), 2) / one)));
    }
    EXPECT_EQ(voices, plays.voices);
}

INSTANTIATE_TEST_SUITE_P(
    Plays, SoundBankVoiceTest,
    ::testing::Values(
        // The fifth play takes over the first, which then lasts past its first end.
        Plays{"FiveOfOneSample", {1, 1, 1, 1, 1}, {1, 2, 3, 4, 4, 4, 3, 2, 1, 0}},
        // Another sample has voices of its own.
        Plays{"FourOfOneAndOneOfAnother", {1, 1, 1, 1, 2}, {1, 2, 3, 4, 5, 4, 3, 2, 1, 0}}),
    [](const ::testing::TestParamInfo<Plays>& info) { return info.param.name; });

TEST_F(SoundBankTest, MusicLoopsFromItsBeginningWithoutAGap) {
    const double end = 2.7;
    Capture capture = perform(
        [&] {
            start();
            playAt(0.1, [&] { bank.playMusic(fixture(LOOP_FILE).c_str()); });
        },
        end);

    // A sine of amplitude 0.3 has an RMS of 0.21; the file lasts 0.8 s.
    const double window = 0.01;
    double quietest = 1;
    std::string halves;
    for (double t = 0.1 + LATEST_START; t + 2 * window <= end; t += window / 2) {
        quietest = std::min(quietest, capture.rms(t, t + window));
        char half =
            capture.amplitude(t, t + 2 * window, 440) > capture.amplitude(t, t + 2 * window, 660)
                ? 'a'
                : 'b';
        if (halves.empty() || halves.back() != half) {
            halves.push_back(half);
        }
    }
    EXPECT_GT(quietest, 0.15) << "a gap in the music";
    EXPECT_EQ(halves, "abababa");
}

TEST_F(SoundBankTest, ASecondMusicEndsTheFirst) {
    Capture capture = perform(
        [&] {
            start();
            playAt(0.1, [&] { bank.playMusic(fixture(LOOP_FILE).c_str()); });
            playAt(0.7, [&] { bank.playMusic(toneFixture(1500).c_str()); });
        },
        1.7);

    EXPECT_GT(capture.amplitude(0.2, 0.6, 440) + capture.amplitude(0.2, 0.6, 660), 0.1);
    double from = 0.7 + LATEST_START, to = 1.7;
    EXPECT_GT(capture.amplitude(from, to, 1500), 0.25);
    EXPECT_LT(capture.amplitude(from, to, 440), 0.01);
    EXPECT_LT(capture.amplitude(from, to, 660), 0.01);
}

// Paused, the music and a voice half-way through stop where they are; resumed,
// both go on from there.
TEST_F(SoundBankTest, PausedTheMusicAndTheVoicesHoldWhereTheyAre) {
    voice(1, toneFixture(TONE_HZ[1]));
    Capture capture = perform(
        [&] {
            start();
            playAt(0.1, [&] { bank.playMusic(fixture(LOOP_FILE).c_str()); });
            playAt(0.5, [&] { bank.playSample(1); });
            playAt(0.55, [&] { bank.setPaused(true); });
            playAt(1.1, [&] { bank.setPaused(false); });
        },
        1.6);

    auto music = [&](double from, double to) {
        return capture.amplitude(from, to, 440) + capture.amplitude(from, to, 660);
    };
    EXPECT_GT(music(0.2, 0.5), 0.1) << "no music before the pause";
    EXPECT_LT(capture.rms(0.55 + LATEST_START, 1.1), 0.01) << "sound while paused";
    // Between 0.1 and 0.2 s of the voice were left at the pause.
    const double resumed = 1.1 + LATEST_START;
    EXPECT_GT(capture.amplitude(resumed, resumed + 0.1, TONE_HZ[1]), 0.2) << "the voice is lost";
    EXPECT_GT(music(resumed, 1.6), 0.1) << "no music after the pause";
}

// With no way to play, the bank keeps quiet: no crash and no word on the
// terminal, whatever the audio layers below it think of the missing device.
TEST_F(SoundBankTest, WithoutADeviceEverythingIsSilentAndSaysNothing) {
    for (int number = 1; number <= SoundBank::SAMPLE_COUNT; ++number) {
        voice(number, toneFixture(TONE_HZ[number]));
    }
    struct Case {
        const char* driver;
        const char* device;
    };
    const Case cases[] = {{"no-such-driver", nullptr}, {"alsa", "hw:99"}};
    for (const Case& c : cases) {
        setenv("SDL_AUDIODRIVER", c.driver, 1);
        if (c.device != nullptr) {
            setenv("AUDIODEV", c.device, 1);
        }
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        SoundBank silent;
        silent.init();
        silent.playMusic(fixture(LOOP_FILE).c_str());
        for (int number = 0; number <= SoundBank::SAMPLE_COUNT + 1; ++number) {
            silent.playSample(number);
        }
        silent.setPaused(true);
        silent.setPaused(false);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "") << c.driver;
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << c.driver;
        for (Mix_Chunk* sample : silent.samples) {
            EXPECT_EQ(sample, nullptr) << c.driver;
        }
        EXPECT_EQ(Mix_Playing(-1), 0) << c.driver;
        EXPECT_EQ(Mix_PlayingMusic(), 0) << c.driver;
    }
}
