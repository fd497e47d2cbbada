// Every name in the game's messages stays on its line, whatever it holds.
#include "app/CommandLine.h"
#include "platform/DataFolder.h"
#include "support/PrintableText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

TEST(PrintableText, ControlCharactersAreWrittenOutAndTheRestKept) {
    struct Case {
        std::string text, shown;
    };
    // Only control characters change. UTF-8 bytes from 0x80 up and the single backslashes of a
    // Windows path pass through as they are. The NUL case gives its length, 8, since a bare
    // literal would end at the NUL and test only "nul".
    const Case cases[] = {
        {"", ""},
        {"/usr/share/games/zavrelle", "/usr/share/games/zavrelle"},
        {"C:\\Games\\Zavrelle", "C:\\Games\\Zavrelle"},
        {"two\nlines", "two\\nlines"},
        {"a\rb\tc", "a\\rb\\tc"},
        {"\x1b[31mred", "\\x1b[31mred"},
        {std::string("nul\0byte", 8), "nul\\x00byte"},
        {"del\x7f", "del\\x7f"},
        {"caf\xc3\xa9 \xe6\x97\xa5", "caf\xc3\xa9 \xe6\x97\xa5"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(printable(c.text), c.shown) << c.shown;
    }
}

// Started where there is no data, with a named folder whose name holds a
// line feed.
class NamedFolderTest : public testing::Test {
  protected:
    // Taken while the fixture is constructed, before SetUp changes folder, so that TearDown can
    // return there.
    std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::path empty;

    void SetUp() override {
        char pattern[] = "/tmp/zavrelle-printable-XXXXXX";
        // mkdtemp writes the name it made over the six X's, so the pattern has to be a writable
        // array.
        empty = mkdtemp(pattern);
        std::filesystem::current_path(empty);
        setenv("ZAVRELLE_DATA", "/no/such\nfolder", 1);
    }
    void TearDown() override {
        unsetenv("ZAVRELLE_DATA");
        // The process leaves the folder before it is removed, and remove takes a directory only if
        // it is empty.
        std::filesystem::current_path(before);
        std::filesystem::remove(empty);
    }
};

TEST_F(NamedFolderTest, AFolderRefusedIsNamedOnOneLine) {
    testing::internal::CaptureStderr();
    EXPECT_FALSE(enterDataFolder());
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "zavrelle: ZAVRELLE_DATA names /no/such\\nfolder, which does not exist\n");
}

TEST_F(NamedFolderTest, TheHelpNamesTheFolderOnOneLine) {
    std::string usage = CommandLine::usage();
    // The real line feeds at both ends of the searched text make the folder a whole line of its
    // own.
    EXPECT_NE(usage.find("\n  /no/such\\nfolder\n"), std::string::npos) << usage;
}

TEST(PrintableText, AMisspeltOptionIsNamedOnOneLine) {
    std::vector<std::string> args = {"zavrelle", "--sed\n5"};
    std::vector<char*> argv = {args[0].data(), args[1].data(), nullptr};
    int argc = 2;
    CommandLine line = CommandLine::parse(argc, argv.data());
    EXPECT_EQ(line.error, "unknown option --sed\\n5");
}

} // namespace
