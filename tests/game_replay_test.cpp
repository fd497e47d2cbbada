#include "app/Callbacks.h"
#include "app/FrameClock.h"
#include "app/GameState.h"
#include "app/InputState.h"
#include "replay/GameRecorder.h"
#include "replay/GameReplay.h"
#include "replay/ReplayFile.h"
#include "replay/WorldDigest.h"
#include "world/WorldObjects.h"

#include <GL/glut.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

const std::uint32_t SEED = 4242;
constexpr int PLAY_FRAMES = 2400;

std::uint32_t scriptMs = 0;
std::uint32_t scriptClock() {
    return scriptMs;
}

// A new game of SEED on the script's clock, recorded into path by the
// game's own recorder.
void startRecordedGame(const std::string& path) {
    FrameClock::readMilliseconds = scriptClock;
    FrameClock* clock = FrameClock::instance();
    scriptMs = clock->previousMs;
    *InputState::instance() = InputState();
    rebuildWorld(SEED);
    clock->startGame();
    std::string error;
    EXPECT_TRUE(GameRecorder::start(path, true, SEED, error)) << error;
}

// Plays a game by script without a window, recorded as the player's input
// reaches the recorder: clicks through the screens, moves and turns the
// blower, drops desires, scatters the swarm, pauses, with frame gaps from
// none to more than the clamp. Returns the world's digest at the end.
std::uint64_t playScriptedGame(const std::string& path) {
    startRecordedGame(path);
    FrameClock* clock = FrameClock::instance();
    InputState* input = InputState::instance();
    auto move = [&](int x, int y) { playerInput(PlayerInput::motion(false, x, y)); };
    auto drag = [&](int x, int y) { playerInput(PlayerInput::motion(true, x, y)); };
    auto button = [&](int b, int state) {
        playerInput(PlayerInput::mouseButton(b, state, input->pixelX, input->pixelY));
    };
    auto pause = [&]() { playerInput(PlayerInput::pressedKey(KEY_PAUSE)); };
    const std::uint32_t gaps[] = {16, 17, 0, 33, 1, 200, 16, 8};
    auto frame = [&](int i) {
        scriptMs += gaps[i % std::size(gaps)];
        clock->step();
    };

    for (int i = 0; i < 30; ++i) {
        frame(i);
        if (i == 10 || i == 20) {
            button(GLUT_LEFT_BUTTON, GLUT_DOWN);
            button(GLUT_LEFT_BUTTON, GLUT_UP);
        }
    }
    EXPECT_EQ(GameState, STATE_PLAYING);
    for (int i = 0; i < PLAY_FRAMES; ++i) {
        int phase = i % 400;
        if (phase < 100) {
            move(200 + 6 * phase, 150 + 3 * phase);
        } else if (phase == 100) {
            button(GLUT_LEFT_BUTTON, GLUT_DOWN);
        } else if (phase < 160) {
            // The pointer goes round the blower while the button is held.
            drag(800 - 4 * (phase - 100), 200 + 5 * (phase - 100));
        } else if (phase == 160) {
            button(GLUT_LEFT_BUTTON, GLUT_UP);
        } else if (phase == 200) {
            move(40 + i % 900, 60);
            button(GLUT_RIGHT_BUTTON, GLUT_DOWN);
            button(GLUT_RIGHT_BUTTON, GLUT_UP);
        } else if (phase == 300 && i % 800 == 300) {
            button(GLUT_MIDDLE_BUTTON, GLUT_DOWN);
            button(GLUT_MIDDLE_BUTTON, GLUT_UP);
        } else if (phase == 350) {
            pause();
            move(10, 10);
        } else if (phase == 360) {
            pause();
        }
        frame(i);
    }
    std::uint64_t digest = worldDigest();
    GameRecorder::active->finish();
    return digest;
}

std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Plays bytes back without a window, from a fresh world.
GameReplay replayed(const std::string& bytes) {
    GameReplay replay;
    std::string error;
    EXPECT_TRUE(replay.file.parse(bytes, error)) << error;
    *InputState::instance() = InputState();
    rebuildWorld(replay.file.seed);
    replay.checkHeadless();
    return replay;
}

class GameReplayTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // A folder of each test's own: the tests run side by side.
        dir = std::filesystem::temp_directory_path() /
              ("zavrelle-" + std::string(info()->name()) + "-" +
               std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
        std::filesystem::create_directories(dir);
        path = (dir / "game.zrp").string();
        finalDigest = playScriptedGame(path);
        bytes = readAll(path);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    static const ::testing::TestInfo* info() {
        return ::testing::UnitTest::GetInstance()->current_test_info();
    }

    std::filesystem::path dir;
    std::string path;
    std::uint64_t finalDigest = 0;
    std::string bytes;
};

} // namespace

TEST_F(GameReplayTest, AScriptedGamePlaysBackToTheSameWorld) {
    ReplayFile file;
    std::string error;
    ASSERT_TRUE(file.parse(bytes, error)) << error;
    EXPECT_TRUE(file.finished);
    EXPECT_EQ(file.frameCount, 30u + PLAY_FRAMES);
    EXPECT_EQ(file.checkCount, (30u + PLAY_FRAMES) / ReplayFile::CHECK_INTERVAL);
    EXPECT_EQ(file.finalDigest, finalDigest);

    GameReplay replay = replayed(bytes);
    EXPECT_FALSE(replay.differs) << replay.verdict();
    EXPECT_TRUE(replay.over);
    EXPECT_EQ(replay.frame, file.frameCount);
    EXPECT_EQ(replay.digest, finalDigest);
    EXPECT_EQ(replay.verdict().rfind("the replay matched (digest ", 0), 0u) << replay.verdict();
    EXPECT_EQ(replay.exitStatus(), 0);
    // The world went somewhere in all that play: the end is not the start.
    rebuildWorld(SEED);
    EXPECT_NE(worldDigest(), finalDigest);
}

TEST_F(GameReplayTest, AnotherSeedDiffersAtTheFirstCheck) {
    ReplayFile file;
    std::string error;
    ASSERT_TRUE(file.parse(bytes, error)) << error;
    std::string other = bytes;
    // The seed is the header's last four bytes.
    other[ReplayFile::header(file.gameVersion, SEED).size() - 4] ^= 1;
    GameReplay replay = replayed(other);
    EXPECT_TRUE(replay.differs);
    EXPECT_EQ(replay.differsAt, ReplayFile::CHECK_INTERVAL);
    EXPECT_EQ(replay.verdict().rfind("the replay differs at frame 60 ", 0), 0u) << replay.verdict();
    EXPECT_EQ(replay.exitStatus(), 1);
}

TEST_F(GameReplayTest, ALostEventDiffersAtTheNextCheck) {
    // The right click of the first desire drop, taken out: its press, at the
    // pixel the script moved to just before.
    std::string press = ReplayFile::buttonEvent(GLUT_RIGHT_BUTTON, GLUT_DOWN, 240, 60);
    std::size_t at = bytes.find(press);
    ASSERT_NE(at, std::string::npos);
    std::string cut = bytes;
    cut.erase(at, press.size());
    GameReplay replay = replayed(cut);
    EXPECT_TRUE(replay.differs) << replay.verdict();
    // The drop came in frame 30 + 200 of the script; the next check catches it.
    EXPECT_EQ(replay.differsAt, 240u);
}

TEST_F(GameReplayTest, ACutRecordingPlaysAsFarAsItGoes) {
    // What a lost display leaves (the frames written so far, with no end),
    // and what a full disk or a copy cut short leaves (a record cut inside).
    std::size_t end = bytes.size() - ReplayFile::end(0, 0).size();
    struct Case {
        const char* name;
        std::size_t length;
        std::string says;
    };
    const Case cases[] = {
        {"no end", end, "the replay matched up to frame 2430, where the recording stops"},
        {"a cut end", end + 5,
         "the replay matched up to frame 2430, where the recording is cut short at byte " +
             std::to_string(end)},
    };
    for (const Case& c : cases) {
        GameReplay replay = replayed(bytes.substr(0, c.length));
        EXPECT_FALSE(replay.differs) << c.name << ": " << replay.verdict();
        EXPECT_EQ(replay.verdict().rfind(c.says, 0), 0u) << c.name << ": " << replay.verdict();
        EXPECT_EQ(replay.exitStatus(), GameReplay::CUT_MATCH) << c.name;
    }
}

// A recording never grows past what the reader takes: at either bound the
// recorder says so once and stops, and the file keeps what it had.
TEST(GameRecorderBounds, StopsAtTheReadersBounds) {
    struct Case {
        const char* name;
        bool frames;
        const char* says;
    };
    const Case cases[] = {
        {"frames", true, "the recording stopped: it holds as many frames as a recording may"},
        {"events", false,
         "the recording stopped: it holds as many input events as a recording may"},
    };
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() /
        ("zavrelle-bounds-" +
         std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
    std::filesystem::create_directories(dir);
    for (const Case& c : cases) {
        std::string path = (dir / (std::string(c.name) + ".zrp")).string();
        startRecordedGame(path);
        GameRecorder* recorder = GameRecorder::active;
        ASSERT_NE(recorder, nullptr);
        // Counted up to the last one the reader takes, which is written.
        if (c.frames) {
            recorder->frames = ReplayFile::MAX_FRAMES - 1;
        } else {
            recorder->events = ReplayFile::MAX_EVENTS - 1;
        }
        auto more = [&] {
            if (c.frames) {
                recorder->frameStepped(16);
            } else {
                recorder->playerInput(PlayerInput::motion(false, 5, 5));
            }
        };
        more();
        std::uintmax_t kept = std::filesystem::file_size(path);
        testing::internal::CaptureStderr();
        more();
        more();
        std::string said = testing::internal::GetCapturedStderr();
        EXPECT_NE(said.find(c.says), std::string::npos) << c.name << ": " << said;
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << c.name << ": " << said;
        EXPECT_EQ(std::filesystem::file_size(path), kept) << c.name;
        EXPECT_FALSE(recorder->finish()) << c.name << ": a recording cut short is no whole one";
        // Its way out would end the test's process with the failed status.
        GameRecorder::active = nullptr;
    }
    std::filesystem::remove_all(dir);
}
