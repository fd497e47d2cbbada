// --help anywhere on the line gives the help and status 0, whatever else the
// line holds: a misspelt option, a seed that is no number, or --help where
// an option's value belongs.
#include "app/CommandLine.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace {

const std::vector<std::vector<std::string>> LINES = {
    {"--help"},
    {"-h"},
    {"--sed", "5", "--help"},
    {"--help", "--no-such-option"},
    {"--seed", "--help"},
    {"--seed=x", "-h"},
    {"--version", "--help"},
    {"-display", "--help"},
    {"--seed", "7", "-geometry", "10x10", "--help"},
};

// The game itself, without a display: the help on standard output, nothing
// on standard error, status 0.
TEST(HelpAnywhere, TheGamePrintsTheHelpAndEnds) {
    for (const std::vector<std::string>& args : LINES) {
        std::string command = "env -u DISPLAY '" GAME_BINARY "'";
        for (const std::string& arg : args) {
            command += " '" + arg + "'";
        }
        command += " 2>&1";
        std::FILE* game = popen(command.c_str(), "r");
        ASSERT_NE(game, nullptr);
        std::string said;
        char block[4096];
        for (std::size_t got; (got = std::fread(block, 1, sizeof block, game)) > 0;) {
            said.append(block, got);
        }
        int status = pclose(game);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command << ": " << said;
        EXPECT_EQ(said, CommandLine::usage()) << command;
    }
}

} // namespace
