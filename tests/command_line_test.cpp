/*
 * Checks how CommandLine::parse divides an argument vector between the game's own long options and
 * what is left for GLUT. The parse helper builds argc and argv as main gets them, runs the parser
 * and gathers what it left behind. The tests then compare the resulting fields or look for a
 * phrase in the error text, which stays empty when the arguments are good.
 */
#include "app/CommandLine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Parsed {
    CommandLine line;
    std::vector<std::string> left;
};

// Runs the parser on a writable argument vector, as main hands it over.
Parsed parse(std::vector<std::string> args) {
    // Goes in before any pointer is taken: growing args later could move its strings and leave
    // argv dangling.
    args.insert(args.begin(), "zavrelle");
    std::vector<char*> argv;
    for (std::string& arg : args) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);
    int argc = static_cast<int>(args.size());
    Parsed parsed{CommandLine::parse(argc, argv.data()), {}};
    // The parser shortens argc and argv in place, and the shorter vector must end in a null again.
    // With -display :7 --seed 0 -iconic, argc drops from 6 to 4 and argv[4] is null.
    EXPECT_EQ(argv[argc], nullptr);
    for (int i = 1; i < argc; ++i) {
        parsed.left.push_back(argv[i]);
    }
    return parsed;
}

} // namespace

TEST(CommandLine, TakesItsOwnOptionsAndPassesTheRestToGlut) {
    struct Case {
        std::vector<std::string> args;
        // seeded tells a given seed of 0 from no seed at all, as seed reads 0 in both cases.
        bool help, version, seeded;
        unsigned seed;
        std::vector<std::string> left;
    };
    const Case cases[] = {
        {{}, false, false, false, 0, {}},
        {{"--help"}, true, false, false, 0, {}},
        {{"--version"}, false, true, false, 0, {}},
        {{"--seed", "42"}, false, false, true, 42, {}},
        {{"--seed=4294967295"}, false, false, true, 4294967295u, {}},
        {{"-display", ":7", "--seed", "0", "-iconic"},
         false,
         false,
         true,
         0,
         {"-display", ":7", "-iconic"}},
        {{"-geometry", "10x10+0+0"}, false, false, false, 0, {"-geometry", "10x10+0+0"}},
    };
    for (const Case& c : cases) {
        Parsed parsed = parse(c.args);
        // The first case has no arguments, so c.args[0] would read past an empty vector.
        SCOPED_TRACE(c.args.empty() ? std::string("(none)") : c.args[0]);
        EXPECT_TRUE(parsed.line.error.empty()) << parsed.line.error;
        EXPECT_EQ(parsed.line.help, c.help);
        EXPECT_EQ(parsed.line.showVersion, c.version);
        EXPECT_EQ(parsed.line.seeded, c.seeded);
        EXPECT_EQ(parsed.line.seed, c.seed);
        EXPECT_EQ(parsed.left, c.left);
    }
}

// 4294967295 is taken in the test above; 4294967296 is one too many. A missing or empty value is
// refused as well, and so is -1, which C's strtoul would accept and wrap round.
TEST(CommandLine, RefusesASeedThatIsNoWholeNumberOf32Bits) {
    for (std::vector<std::string> args :
         std::vector<std::vector<std::string>>{{"--seed"},
                                               {"--seed", "x"},
                                               {"--seed", "-1"},
                                               {"--seed", "12a"},
                                               {"--seed", "4294967296"},
                                               {"--seed="},
                                               {"--seed", ""}}) {
        Parsed parsed = parse(args);
        EXPECT_FALSE(parsed.line.seeded) << args.back();
        EXPECT_NE(parsed.line.error.find("--seed"), std::string::npos) << args.back();
    }
}

TEST(CommandLine, UsageTellsTheControlsTheSeedAndWhereTheDataIs) {
    std::string usage = CommandLine::usage();
    for (const char* part :
         {"--seed N", "--record FILE", "--replay FILE", "--check-replay FILE", "--help",
          "--version", "Escape", "pause", "ZAVRELLE_DATA", "images/, audio/ and fonts/"}) {
        EXPECT_NE(usage.find(part), std::string::npos) << part;
    }
    // rfind from position 0 can match only at the very start, so this asks for a prefix.
    EXPECT_EQ(CommandLine::version().rfind("zavrelle ", 0), 0u);
}

// An option has to match in full and in case, so --seed5 and --helpme are unknown rather than read
// as --seed or --help. A single dash passes on to GLUT; a double one never does, not even a bare
// --.
TEST(CommandLine, RefusesALongOptionItDoesNotKnowNamingIt) {
    struct Case {
        std::vector<std::string> args;
        std::string named;
    };
    const Case cases[] = {
        {{"--sed", "5"}, "--sed"},
        {{"--seed5"}, "--seed5"},
        {{"--Seed", "5"}, "--Seed"},
        {{"--helpme"}, "--helpme"},
        {{"--display", ":0"}, "--display"},
        {{"--"}, "--"},
        {{"-display", ":7", "--iconic"}, "--iconic"},
        // The first fault is the one told.
        {{"--seed", "x", "--sed"}, "--seed needs"},
        {{"--sed", "--seed", "x"}, "unknown option --sed"},
    };
    for (const Case& c : cases) {
        Parsed parsed = parse(c.args);
        SCOPED_TRACE(c.args[0]);
        EXPECT_NE(parsed.line.error.find(c.named), std::string::npos) << parsed.line.error;
        EXPECT_EQ(parsed.line.error.find('\n'), std::string::npos) << parsed.line.error;
    }
}

TEST(CommandLine, TakesTheFilesOfRecordingAndReplaying) {
    struct Case {
        std::vector<std::string> args;
        std::string record, replay, check;
        std::vector<std::string> left;
    };
    // A file option takes the next argument as it stands: in the third case --seed is the file's
    // name, not a second seed option that lacks its value.
    const Case cases[] = {
        {{"--record", "a.zrp"}, "a.zrp", "", "", {}},
        {{"--record=b c.zrp", "-sync"}, "b c.zrp", "", "", {"-sync"}},
        {{"--seed", "5", "--record", "--seed"}, "--seed", "", "", {}},
        {{"--replay", "r.zrp"}, "", "r.zrp", "", {}},
        {{"-display", ":3", "--replay=r.zrp"}, "", "r.zrp", "", {"-display", ":3"}},
        {{"--check-replay", "c.zrp"}, "", "", "c.zrp", {}},
    };
    for (const Case& c : cases) {
        Parsed parsed = parse(c.args);
        SCOPED_TRACE(c.args[0]);
        EXPECT_EQ(parsed.line.error, "");
        EXPECT_EQ(parsed.line.recordFile, c.record);
        EXPECT_EQ(parsed.line.replayFile, c.replay);
        EXPECT_EQ(parsed.line.checkFile, c.check);
        EXPECT_EQ(parsed.left, c.left);
    }
}

// Recording, replaying and checking exclude each other, and the two that read a recording also
// refuse --seed, whether it comes before or after. Recording does take a seed, as the test above
// shows.
TEST(CommandLine, RefusesAFileOptionWithoutItsFileOrMixedWithAnother) {
    struct Case {
        std::vector<std::string> args;
        std::string says;
    };
    const Case cases[] = {
        {{"--record"}, "--record needs a file"},
        {{"--replay="}, "--replay needs a file"},
        {{"--check-replay"}, "--check-replay needs a file"},
        {{"--record", "a", "--replay", "b"}, "one at a time"},
        {{"--replay", "a", "--check-replay", "b"}, "one at a time"},
        {{"--seed", "1", "--replay", "a"}, "its own seed"},
        {{"--check-replay", "a", "--seed=1"}, "its own seed"},
        {{"--recording", "a"}, "unknown option --recording"},
    };
    for (const Case& c : cases) {
        Parsed parsed = parse(c.args);
        SCOPED_TRACE(c.args[0]);
        EXPECT_NE(parsed.line.error.find(c.says), std::string::npos) << parsed.line.error;
    }
}
