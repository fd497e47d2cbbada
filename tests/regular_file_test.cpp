/*
 * Checks that the loaders' way of opening files accepts regular files up to a size limit and
 * refuses everything else without waiting. The fixture builds a folder with one name for each kind
 * of thing, and the tests pass these names to both entry points: one that reads the whole file
 * into a vector, and one that hands back an open stream with its size.
 */
#include "platform/decoders/RegularFile.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// Seven bytes, among them a nul, 0xFF and a line feed, which would come back changed if the file
// were handled as text.
const std::vector<unsigned char> CONTENTS = {'z', 'a', 'v', 0, 0xFF, '\n', 'e'};

// A folder of every kind of name a loader may meet, removed afterwards.
class RegularFileTest : public testing::Test {
  protected:
    std::string folder;
    // TearDown runs even when an assertion stops SetUp early. Closing -1 then fails harmlessly,
    // where an uninitialised number might close some other descriptor.
    int pipeEnds[2] = {-1, -1};

    void SetUp() override {
        char pattern[] = "/tmp/zavrelle-regular-XXXXXX";
        folder = mkdtemp(pattern);
        std::FILE* file = std::fopen(path("file").c_str(), "wb");
        ASSERT_NE(file, nullptr);
        std::fwrite(CONTENTS.data(), 1, CONTENTS.size(), file);
        std::fclose(file);
        std::fclose(std::fopen(path("empty").c_str(), "wb"));
        // A relative target is looked up from the link's own folder, so this leads to the file
        // made above.
        ASSERT_EQ(symlink("file", path("link").c_str()), 0);
        ASSERT_EQ(mkdir(path("folder").c_str(), 0700), 0);
        ASSERT_EQ(mkfifo(path("fifo").c_str(), 0600), 0);
        ASSERT_EQ(pipe(pipeEnds), 0);
        // An unnamed pipe has no path of its own, and this entry of /proc gives it one. The write
        // end stays open with nothing written, so a plain read would wait for ever.
        std::string pipeLink = "/proc/self/fd/" + std::to_string(pipeEnds[0]);
        ASSERT_EQ(symlink(pipeLink.c_str(), path("pipe").c_str()), 0);
        ASSERT_EQ(symlink("/dev/zero", path("device").c_str()), 0);
    }
    void TearDown() override {
        close(pipeEnds[0]);
        close(pipeEnds[1]);
        // rmdir takes empty folders alone, so the contents go first. unlink removes a link and not
        // its target, so /dev/zero is untouched.
        for (const char* name : {"file", "empty", "link", "fifo", "pipe", "device"}) {
            unlink(path(name).c_str());
        }
        rmdir(path("folder").c_str());
        rmdir(folder.c_str());
    }
    std::string path(const char* name) const { return folder + "/" + name; }
};

TEST_F(RegularFileTest, TakesARegularFileOrALinkToOneWithinItsBound) {
    struct Case {
        const char* name;
        long long maxBytes;
        std::vector<unsigned char> contents;
    };
    const long long size = static_cast<long long>(CONTENTS.size());
    // The bound is inclusive: seven bytes pass with a bound of 7, and an empty file with 0.
    for (const Case& c :
         {Case{"file", size, CONTENTS}, Case{"link", 1 << 20, CONTENTS}, Case{"empty", 0, {}}}) {
        // Filled beforehand, to show that old contents are replaced and not added to.
        std::vector<unsigned char> read = {1, 2, 3};
        EXPECT_TRUE(readRegularFile(path(c.name).c_str(), c.maxBytes, read)) << c.name;
        EXPECT_EQ(read, c.contents) << c.name;

        long long bytes = -1;
        std::FILE* file = openRegularFile(path(c.name).c_str(), c.maxBytes, bytes);
        ASSERT_NE(file, nullptr) << c.name;
        EXPECT_EQ(bytes, static_cast<long long>(c.contents.size())) << c.name;
        // Room for one byte more than expected, so that a stream holding too much is noticed.
        std::vector<unsigned char> streamed(c.contents.size() + 1);
        EXPECT_EQ(std::fread(streamed.data(), 1, streamed.size(), file), c.contents.size());
        streamed.resize(c.contents.size());
        EXPECT_EQ(streamed, c.contents) << c.name;
        std::fclose(file);
    }
}

// None of these may wait, not even the pipes that nothing writes to.
TEST_F(RegularFileTest, RefusesAnythingElseAndAFileOverItsBound) {
    struct Case {
        const char* name;
        long long maxBytes;
    };
    const long long size = static_cast<long long>(CONTENTS.size());
    // The first case is one byte over its bound, 7 against 6. The device is /dev/zero, which has
    // no end to read to.
    for (const Case& c : {Case{"file", size - 1}, Case{"missing", 1 << 20}, Case{"folder", 1 << 20},
                          Case{"fifo", 1 << 20}, Case{"pipe", 1 << 20}, Case{"device", 1 << 20}}) {
        std::vector<unsigned char> read = {1, 2, 3};
        EXPECT_FALSE(readRegularFile(path(c.name).c_str(), c.maxBytes, read)) << c.name;
        // A refusal also empties the vector, so a caller can't mistake old bytes for the file's.
        EXPECT_TRUE(read.empty()) << c.name;
        long long bytes = 0;
        std::FILE* file = openRegularFile(path(c.name).c_str(), c.maxBytes, bytes);
        EXPECT_EQ(file, nullptr) << c.name;
        if (file != nullptr) {
            std::fclose(file);
        }
    }
}

// Nothing the game opens is handed on to a program it starts.
TEST_F(RegularFileTest, TheOpenedFileIsClosedOnExec) {
    long long bytes = 0;
    std::FILE* file = openRegularFile(path("file").c_str(), 1 << 20, bytes);
    ASSERT_NE(file, nullptr);
    int flags = fcntl(fileno(file), F_GETFD);
    EXPECT_NE(flags & FD_CLOEXEC, 0);
    // Close-on-exec is a flag of the descriptor and non-blocking one of the open file, hence the
    // two different queries. The stream handed back must be in ordinary blocking mode.
    EXPECT_EQ(fcntl(fileno(file), F_GETFL) & O_NONBLOCK, 0);
    std::fclose(file);
}

} // namespace
