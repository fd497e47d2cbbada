// A crash under the game, or an error that nothing catches, ends it in one
// line that says what went wrong and what the game was doing, with status 1:
// never a death by signal, never an abort's dump.
#include "platform/CrashExit.h"

#include <gtest/gtest.h>

#include <csignal>
#include <new>
#include <stdexcept>
#include <string>

namespace {

struct Crash {
    const char* name;
    int signal;
    const char* line;
};
void PrintTo(const Crash& crash, std::ostream* out) {
    *out << crash.name;
}
const Crash CRASHES[] = {
    {"SegmentationFault", SIGSEGV,
     "zavrelle: crashed \\(segmentation fault\\) while creating the window\n"},
    {"BusError", SIGBUS, "zavrelle: crashed \\(bus error\\) while creating the window\n"},
    {"IllegalInstruction", SIGILL,
     "zavrelle: crashed \\(illegal instruction\\) while creating the window\n"},
    {"ArithmeticError", SIGFPE,
     "zavrelle: crashed \\(arithmetic error\\) while creating the window\n"},
    {"Abort", SIGABRT, "zavrelle: aborted while creating the window\n"},
};

class CrashExitTest : public testing::TestWithParam<Crash> {
  protected:
    // Each death runs in a process started afresh for it.
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

TEST_P(CrashExitTest, AFatalSignalEndsTheGameInOneLineWithStatusOne) {
    EXPECT_EXIT(
        {
            exitInOneLineOnCrash();
            setCrashStep("creating the window");
            std::raise(GetParam().signal);
        },
        testing::ExitedWithCode(1), std::string("^") + GetParam().line + "$");
}

INSTANTIATE_TEST_SUITE_P(Signals, CrashExitTest, testing::ValuesIn(CRASHES),
                         [](const testing::TestParamInfo<Crash>& info) {
                             return std::string(info.param.name);
                         });

TEST(CrashExit, RunningOutOfMemoryWithNothingToCatchItSaysSo) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            exitInOneLineOnCrash();
            setCrashStep("running");
            try {
                throw std::bad_alloc();
            } catch (...) {
                std::terminate();
            }
        },
        testing::ExitedWithCode(1), "^zavrelle: not enough memory while running\n$");
}

// The library's own words, kept to one line.
TEST(CrashExit, AnyOtherErrorThatNothingCatchesIsOneLine) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            exitInOneLineOnCrash();
            setCrashStep("loading the game");
            try {
                throw std::runtime_error("two\nlines");
            } catch (...) {
                std::terminate();
            }
        },
        testing::ExitedWithCode(1),
        "^zavrelle: an error that nothing caught while loading the game: two lines\n$");
}

} // namespace
