#include "app/FrameClock.h"

#include "app/GameLoader.h"
#include "app/GameState.h"
#include "replay/GameRecorder.h"
#include "replay/ReplayFile.h"
#include "sound/sdl/MixerSounds.h"
#include "world/Blower.h"
#include "world/BuggySwarm.h"
#include "world/DesireList.h"
#include "world/WorldObjects.h"

#include "tests/GlWindow.h"

#include <GL/gl.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

std::uint32_t fakeNow = 0;
std::uint32_t fakeClock() {
    return fakeNow;
}

// Fills the back buffer with red, so that a clear to white shows.
void paintRed() {
    glClearColor(1, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glClearColor(1, 1, 1, 1);
}

// Green shows only where the clear reached: the red paint has none.
bool wasCleared(Pixel corner) {
    return corner.g == 255;
}

} // namespace

TEST(FrameClock, FrameTimeIsClampedStrictlyAbove120Milliseconds) {
    openTestWindow();
    struct Case {
        std::uint32_t start, gap;
        double frameStep;
        bool cleared;
    };
    const Case cases[] = {
        {1000, 0, 0, false},
        {1000, 16, 0.016, false},
        {1000, 120, 0.12, false},
        {1000, 121, 0.12, true},
        {1000, 5000, 0.12, true},
        // The millisecond counter wraps between the two readings.
        {0xFFFFFFF0u, 0x20, 0.032, false},
        {0xFFFFFF00u, 0x200, 0.12, true},
    };
    FrameClock::readMilliseconds = fakeClock;
    for (const Case& c : cases) {
        fakeNow = c.start;
        FrameClock::shutdown();
        FrameClock* clock = FrameClock::instance();
        EXPECT_EQ(clock->previousMs, c.start);
        fakeNow = c.start + c.gap;
        paintRed();
        clock->startFrame();
        EXPECT_DOUBLE_EQ(clock->frameStep, c.frameStep) << "gap " << c.gap;
        Pixel corner = readPixel(10, 10);
        EXPECT_EQ(wasCleared(corner), c.cleared)
            << "gap " << c.gap << ": the corner reads " << corner;
        EXPECT_EQ(clock->previousMs, fakeNow);
        EXPECT_EQ(clock->currentMs, fakeNow);
    }
}

TEST(FrameClock, EachTickMeasuresFromThePreviousOne) {
    openTestWindow();
    FrameClock::readMilliseconds = fakeClock;
    fakeNow = 50;
    FrameClock::shutdown();
    FrameClock* clock = FrameClock::instance();
    const std::uint32_t readings[] = {60, 60, 200, 215};
    const double expected[] = {0.01, 0, 0.12, 0.015};
    for (int i = 0; i < 4; ++i) {
        fakeNow = readings[i];
        clock->tick();
        EXPECT_DOUBLE_EQ(clock->frameStep, expected[i]) << "tick " << i;
    }
}

namespace {

// Where every buggy stands and how the desires lie, to see whether the world
// has moved.
std::vector<float> worldPositions() {
    std::vector<float> positions;
    for (const Buggy& b : buggySwarm.buggies) {
        positions.push_back(b.x);
        positions.push_back(b.y);
    }
    for (const auto& d : desireList.desires) {
        positions.push_back(d->x);
        positions.push_back(d->y);
    }
    return positions;
}

// A new clock on the fake time 1000, with the game set up as at start-up.
FrameClock* startedClock() {
    openTestWindow();
    FrameClock::readMilliseconds = fakeClock;
    fakeNow = 1000;
    FrameClock::shutdown();
    FrameClock* clock = FrameClock::instance();
    clock->init();
    return clock;
}

} // namespace

TEST(FrameClock, TheWorldMovesOnlyFromTheFirstFrameOfPlayOn) {
    FrameClock* clock = startedClock();
    ASSERT_TRUE(clock->initialised);
    EXPECT_EQ(GameState, STATE_TITLE);
    EXPECT_EQ(blower.x, 0);
    EXPECT_EQ(blower.y, 0);

    // Setting up took 300 ms: the first frame is clamped.
    const std::vector<float> before = worldPositions();
    fakeNow += 300;
    clock->display();
    EXPECT_DOUBLE_EQ(clock->frameStep, 0.12);
    for (int state : {STATE_TITLE, STATE_INSTRUCTIONS}) {
        GameState = state;
        fakeNow += 16;
        clock->display();
        EXPECT_DOUBLE_EQ(clock->frameStep, 0.016);
        EXPECT_EQ(worldPositions(), before) << "state " << state;
    }

    // The play frames keep moving the world, and so do the end screens behind
    // their message.
    for (int state : {STATE_PLAYING, STATE_WON, STATE_LOST}) {
        GameState = state;
        const std::vector<float> start = worldPositions();
        fakeNow += 16;
        clock->display();
        EXPECT_NE(worldPositions(), start) << "state " << state;
        EXPECT_EQ(buggySwarm.activeCount, 200) << "state " << state;
    }
}

// P holds the play scene wherever it shows, the end screens included, and
// the music with it; the title and the instructions ignore it. However long
// the pause, the first frame after it measures only its own time.
TEST(FrameClock, APauseHoldsThePlaySceneAndItsTimeDoesNotCount) {
    FrameClock* clock = startedClock();
    ASSERT_FALSE(GamePaused);
    ASSERT_NE(MixerSounds::instance()->music, nullptr) << "no music to hold";

    for (int state : {STATE_TITLE, STATE_INSTRUCTIONS}) {
        GameState = state;
        bool wanted = clock->wantsFrames();
        clock->togglePause();
        EXPECT_FALSE(GamePaused) << "state " << state;
        EXPECT_EQ(clock->wantsFrames(), wanted) << "state " << state;
    }
    for (int state : {STATE_PLAYING, STATE_WON, STATE_LOST}) {
        GameState = state;
        fakeNow += 16;
        clock->display();
        clock->togglePause();
        EXPECT_TRUE(GamePaused) << "state " << state;
        EXPECT_FALSE(clock->wantsFrames()) << "state " << state;
        // The game decodes its music itself: held, it is off the mixer.
        EXPECT_EQ(Mix_GetMusicHookData(), nullptr) << "state " << state;
        const std::vector<float> held = worldPositions();
        for (std::uint32_t gap : {16u, 5000u, 16u}) {
            fakeNow += gap;
            clock->display();
            EXPECT_EQ(worldPositions(), held) << "state " << state << ", gap " << gap;
            EXPECT_EQ(GameState, state);
        }

        fakeNow += 60000;
        clock->togglePause();
        EXPECT_FALSE(GamePaused) << "state " << state;
        EXPECT_TRUE(clock->wantsFrames()) << "state " << state;
        EXPECT_EQ(Mix_GetMusicHookData(), MixerSounds::instance()->music) << "state " << state;
        fakeNow += 16;
        clock->display();
        EXPECT_DOUBLE_EQ(clock->frameStep, 0.016) << "state " << state;
        EXPECT_NE(worldPositions(), held) << "state " << state;
        EXPECT_EQ(GameState, state);
    }
}

TEST(FrameClock, AWindowOutOfSightWantsNoFrames) {
    openTestWindow();
    FrameClock::shutdown();
    FrameClock* clock = FrameClock::instance();
    GameState = STATE_PLAYING;
    EXPECT_TRUE(clock->wantsFrames()) << "shown " << clock->shown << ", paused " << GamePaused;
    clock->shown = false;
    EXPECT_FALSE(clock->wantsFrames()) << "shown " << clock->shown << ", paused " << GamePaused;
    GamePaused = true;
    clock->shown = true;
    EXPECT_FALSE(clock->wantsFrames()) << "shown " << clock->shown << ", paused " << GamePaused;
    GamePaused = false;
    EXPECT_TRUE(clock->wantsFrames()) << "shown " << clock->shown << ", paused " << GamePaused;
}

// The title and the instructions stand still: they want no frames, however
// long they show, and the time they show is no frame time for play. Play
// and the end screens, where the world goes on, want frames.
TEST(FrameClock, StillScreensWantNoFramesAndTheirTimeDoesNotCount) {
    FrameClock* clock = startedClock();
    const struct {
        int state;
        bool moves;
    } cases[] = {{STATE_TITLE, false},
                 {STATE_INSTRUCTIONS, false},
                 {STATE_PLAYING, true},
                 {STATE_WON, true},
                 {STATE_LOST, true}};
    for (const auto& c : cases) {
        GameState = c.state;
        EXPECT_EQ(clock->wantsFrames(), c.moves) << "state " << c.state;
    }

    GameState = STATE_INSTRUCTIONS;
    fakeNow += 16;
    clock->display();
    // A minute on the instructions, then the click into play.
    fakeNow += 60000;
    GameState = STATE_PLAYING;
    clock->pictureChanged();
    fakeNow += 16;
    clock->display();
    EXPECT_DOUBLE_EQ(clock->frameStep, 0.016);
}

TEST(FrameClock, AFrameThatBuildsThePagesPiecesMeasuresTheGapBeforeIt) {
    // A frame that builds what a page left for after its title measures
    // the gap before it, as it does where the pieces were built before it,
    // and the recording keeps that gap: its replay, whose clock stands
    // still while it builds, measures the same.
    FrameClock* clock = startedClock();
    GameState = STATE_PLAYING;
    clock->pictureChanged();
    GameLoader::instance()->piecesBuilt = 0;
    std::string path = (std::filesystem::temp_directory_path() /
                        ("zavrelle-frame-clock-" + std::to_string(getpid()) + ".zrp"))
                           .string();
    std::string error;
    ASSERT_TRUE(GameRecorder::start(path, true, 1, error)) << error;
    fakeNow += 16;
    clock->display();
    GameRecorder::active->finish();
    EXPECT_EQ(GameLoader::instance()->piecesBuilt, int(GameLoader::LATE_PIECES));
    EXPECT_DOUBLE_EQ(clock->frameStep, 0.016);

    ReplayFile recording;
    ASSERT_TRUE(recording.load(path, error)) << error;
    std::filesystem::remove(path);
    ReplayFile::Record record;
    ASSERT_TRUE(recording.next(record));
    EXPECT_EQ(record.tag, ReplayFile::FRAME);
    EXPECT_EQ(record.count, 16u);
}
