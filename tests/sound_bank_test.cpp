#include "sound/SoundBank.h"
#include "sound/sdl/MixerSounds.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <mutex>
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
// A play lands in the mixer's next buffer: up to 23 ms late, and a little
// more where the tone's own first frame starts quietly.
constexpr double LATEST_START = 0.05;

std::string fixture(const std::string& name) {
    return std::string(FIXTURES_DIR) + "/audio/" + name;
}

std::string toneFixture(int hz) {
    return fixture("tone-" + std::to_string(hz) + ".mp3");
}

std::string readWhole(const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    std::string bytes;
    char block[4096];
    std::size_t got = 0;
    while (file != nullptr && (got = std::fread(block, 1, sizeof block, file)) > 0) {
        bytes.append(block, got);
    }
    if (file != nullptr) {
        std::fclose(file);
    }
    return bytes;
}

void writeWhole(const std::string& path, const std::string& bytes) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr) << path;
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
}

void putLittle(std::string& bytes, std::uint32_t value, int size) {
    for (int i = 0; i < size; ++i) {
        bytes.push_back(char(value >> (8 * i)));
    }
}

// A 0.2 s tone as 16-bit mono WAV at the output rate.
std::string wavTone(int hz) {
    const int frames = int(RATE / 5);
    std::string data;
    for (int i = 0; i < frames; ++i) {
        putLittle(data,
                  std::uint16_t(std::lround(0.3 * 32767 * std::sin(2 * M_PI * hz * i / RATE))), 2);
    }
    std::string wav = "RIFF";
    putLittle(wav, std::uint32_t(36 + data.size()), 4);
    wav += "WAVEfmt ";
    putLittle(wav, 16, 4);
    putLittle(wav, 1, 2); // PCM
    putLittle(wav, 1, 2); // mono
    putLittle(wav, SoundBank::OUTPUT_RATE, 4);
    putLittle(wav, SoundBank::OUTPUT_RATE * 2, 4);
    putLittle(wav, 2, 2);
    putLittle(wav, 16, 2);
    wav += "data";
    putLittle(wav, std::uint32_t(data.size()), 4);
    return wav + data;
}

// MPEG-1 Layer III frames of silence, mono at 44100 Hz and 128 kbit/s: a
// header and nothing but zeros, 417 bytes and 1152 samples each.
std::string silentFrames(int count) {
    std::string frame = std::string("\xFF\xFB\x90\xC4", 4) + std::string(413, '\0');
    std::string frames;
    for (int i = 0; i < count; ++i) {
        frames += frame;
    }
    return frames;
}

// An ID3v2 tag of that many bytes of padding, which players skip.
std::string paddingTag(std::uint32_t bytes) {
    std::string tag = std::string("ID3\x04\x00\x00", 6);
    for (int shift = 21; shift >= 0; shift -= 7) {
        tag.push_back(char((bytes >> shift) & 0x7F));
    }
    return tag + std::string(bytes, '\0');
}

// A file a voice or the music is replaced by: a committed fixture, or one of
// these made here (a voice's tone is at hz).
std::string replacement(const std::string& kind, int hz, const std::string& folder) {
    std::string path = folder + "/" + kind + ".mp3";
    if (kind == "wav") {
        // A WAV by another name.
        writeWhole(path, wavTone(hz));
    } else if (kind == "too-big") {
        // A good tone, in a file bigger than a voice may be.
        writeWhole(path, paddingTag(std::uint32_t(SoundBank::MAX_VOICE_FILE_BYTES)) +
                             readWhole(toneFixture(hz)));
    } else if (kind == "too-long") {
        // A small file of more sound than a voice may hold: about 15 s.
        writeWhole(path, silentFrames(SoundBank::MAX_VOICE_SECONDS * 60));
    } else {
        return fixture(kind);
    }
    return path;
}

std::atomic<long> mixedFrames{0};
int outputChannels = 2;

// The plan's plays, each due at a time of the mixer's. The mixer's own thread
// runs them right after it has mixed the buffer that reaches that time, so
// that what is heard follows the plan to the buffer, however late a busy
// machine wakes the test's thread. The disk driver waits for nobody, so a
// mixer that waits for the plan costs only time.
struct DuePlay {
    double seconds;
    std::function<void()> play;
};
std::mutex planLock;
std::vector<DuePlay> duePlays;
std::size_t nextPlay = 0;
// The latest that a play of this run started after it was due, in seconds.
double lateness = 0;

void countMixed(void*, Uint8*, int bytes) {
    std::lock_guard<std::mutex> hold(planLock);
    mixedFrames += bytes / (outputChannels * long(sizeof(std::int16_t)));
    while (nextPlay < duePlays.size() && mixedFrames >= duePlays[nextPlay].seconds * RATE) {
        lateness = std::max(lateness, mixedFrames / RATE - duePlays[nextPlay].seconds);
        duePlays[nextPlay++].play();
    }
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

    // Has the mixer do what a play does (playSample, playMusic, setPaused)
    // once it has reached that time; plays come in the order of their times.
    template <class Play> void playAt(double seconds, Play play) {
        ASSERT_TRUE(duePlays.empty() || duePlays.back().seconds <= seconds)
            << "a play at " << seconds << " s comes after one at " << duePlays.back().seconds;
        duePlays.push_back(DuePlay{seconds, play});
    }

    // Runs the plan, which starts the bank and plays through playAt, and
    // listens until the given time. The mixer counts nothing and plays
    // nothing until the whole plan is made.
    template <class Plan> Capture perform(Plan plan, double until) {
        {
            std::lock_guard<std::mutex> hold(planLock);
            bank = SoundBank();
            mixedFrames = 0;
            lateness = 0;
            duePlays.clear();
            nextPlay = 0;
            plan();
        }
        Capture capture = listen(until);
        EXPECT_EQ(nextPlay, duePlays.size()) << "plays left unplayed at " << until << " s";
        EXPECT_LE(lateness, LATEST_START) << "a play came late";
        duePlays.clear();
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
    // What replaces it (see replacement), or null for a missing file.
    const char* file;
    // Music played before the voices, if any, which must be refused.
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
        } else if (broken.file != nullptr) {
            voice(number, replacement(broken.file, TONE_HZ[number], folder));
        }
    }
    const double slot = 0.3;
    const int strays[SoundBank::SAMPLE_COUNT + 1] = {0, 0, 8, -1, 100, -7, 9, 0};
    testing::internal::CaptureStderr();
    Capture capture = perform(
        [&] {
            start();
            if (broken.music != nullptr) {
                const std::string music = replacement(broken.music, TONE_HZ[7], folder);
                playAt(0, [&, music] { bank.playMusic(music.c_str()); });
            }
            for (int number = 1; number <= SoundBank::SAMPLE_COUNT; ++number) {
                playAt(number * slot, [&, number] {
                    bank.playSample(strays[number]);
                    bank.playSample(number);
                });
            }
        },
        (SoundBank::SAMPLE_COUNT + 1) * slot);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "a broken file is no news";
    for (int number = 1; number <= SoundBank::SAMPLE_COUNT; ++number) {
        EXPECT_EQ(MixerSounds::instance()->samples[number] == nullptr, number == broken.number)
            << "number " << number << (number == broken.number ? " was taken" : " was refused");
    }
    if (broken.music != nullptr) {
        EXPECT_EQ(MixerSounds::instance()->music, nullptr) << "the music was taken";
    }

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

INSTANTIATE_TEST_SUITE_P(
    Files, SoundBankFileTest,
    ::testing::Values(BrokenFile{"AllThere", 0, nullptr, nullptr},
                      BrokenFile{"YummyMissing", 7, nullptr, nullptr},
                      BrokenFile{"UnghMissing", 5, nullptr, nullptr},
                      BrokenFile{"OhnoCorrupt", 3, "not-an-mp3.mp3", nullptr},
                      // Voices and music take the same files: MP3s alone.
                      BrokenFile{"OhnoIsAWav", 3, "wav", nullptr},
                      BrokenFile{"OhnoIsAnOgg", 3, "tone-700-ogg.mp3", nullptr},
                      BrokenFile{"HelpTooBig", 4, "too-big", nullptr},
                      BrokenFile{"HelpTooLong", 4, "too-long", nullptr},
                      BrokenFile{"MusicCorrupt", 0, nullptr, "not-an-mp3.mp3"},
                      BrokenFile{"MusicMissing", 0, nullptr, "nothing.mp3"},
                      BrokenFile{"MusicIsAWav", 0, nullptr, "wav"},
                      BrokenFile{"MusicIsAnOgg", 0, nullptr, "tone-700-ogg.mp3"}),
    [](const ::testing::TestParamInfo<BrokenFile>& info) { return info.param.name; });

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
                playAt(first + i * step, [&, i] { bank.playSample(plays.numbers[i]); });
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

// Junk in the middle of the music is skipped without a word, at each pass
// of the loop through it, and the music plays on around it.
TEST_F(SoundBankTest, JunkInTheMusicIsSkippedWithoutAWord) {
    std::string loop = readWhole(fixture(LOOP_FILE));
    std::string junk;
    while (junk.size() < 4096) {
        junk += "This is a note, not a game file.\n";
    }
    std::string music = folder + "/junk.mp3";
    writeWhole(music, loop.substr(0, loop.size() / 2) + junk + loop.substr(loop.size() / 2));
    testing::internal::CaptureStderr();
    // The file lasts 0.8 s: three passes through the junk.
    Capture capture = perform(
        [&] {
            start();
            playAt(0.1, [&] { bank.playMusic(music.c_str()); });
        },
        2.7);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_GT(capture.amplitude(0.2, 0.4, 440), 0.2);
    EXPECT_GT(capture.amplitude(2.2, 2.6, 440) + capture.amplitude(2.2, 2.6, 660), 0.2)
        << "the music stopped at the junk";
}

// A file whose rate and channels change at every frame, which the fuzzer
// found: as the music it once kept the mixer's thread decoding for ever,
// with nothing to show for it. It loads as a voice and sounds as the music.
TEST_F(SoundBankTest, AFileThatChangesItsFormatAtEveryFrameStillPlays) {
    const std::string flips = std::string(FIXTURES_DIR) + "/hostile/format-flips.mp3";
    voice(1, flips);
    Capture capture = perform(
        [&] {
            start();
            playAt(0.1, [&] { bank.playMusic(flips.c_str()); });
        },
        1.5);
    EXPECT_NE(MixerSounds::instance()->samples[1], nullptr);
    EXPECT_NE(MixerSounds::instance()->music, nullptr);
    EXPECT_GT(capture.rms(0.2, 1.5), 0.001) << "the music is silent";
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
        for (Mix_Chunk* sample : MixerSounds::instance()->samples) {
            EXPECT_EQ(sample, nullptr) << c.driver;
        }
        EXPECT_EQ(Mix_Playing(-1), 0) << c.driver;
        EXPECT_EQ(Mix_PlayingMusic(), 0) << c.driver;
    }
}
